/*
 * Keeps a focus flag and a minimised flag, and reports when the background state they form
 * together changes. Each window event notes the state before it sets its flag, and Update
 * compares.
 */
#include "app/AppFocus.h"

#include <utility>

#include "app/VelGameManager.h"

namespace quill {

AppFocus::AppFocus()
    : AppFocus([](bool paused) {
          if (VelGameManager* manager = VelGameManager::I()) manager->OnApplicationPause(paused);
      }) {}

AppFocus::AppFocus(Report report) : report_(std::move(report)) {}

void AppFocus::OnFocusLost() {
    const bool was = InBackground();
    focused_ = false;
    Update(was);
}

void AppFocus::OnFocusGained() {
    const bool was = InBackground();
    focused_ = true;
    Update(was);
}

void AppFocus::OnMinimized() {
    const bool was = InBackground();
    minimized_ = true;
    Update(was);
}

void AppFocus::OnRestored() {
    const bool was = InBackground();
    minimized_ = false;
    Update(was);
}

void AppFocus::OnQuit() {
    focused_ = false;
    // Goes past Update, which would drop the report if the window were already in the background.
    if (report_) report_(true);
}

void AppFocus::Update(bool wasInBackground) {
    const bool now = InBackground();
    // Losing focus and then being minimised reports true once, as the second event changes
    // nothing.
    if (now != wasInBackground && report_) report_(now);
}

}  // namespace quill
