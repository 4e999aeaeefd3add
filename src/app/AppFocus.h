#pragma once
// AppFocus: turns the desktop window's events into the game's background notifications. On a
// phone the system sends the app to the background; on the desktop the app counts as being in
// the background while its window has lost the focus or is minimised, and quitting sends it
// there one last time. Each change between foreground and background is reported once.
//
// The window layer calls the On... functions; by default the reports go to the game manager's
// OnApplicationPause (true = to the background, false = back).

#include <functional>

namespace quill {

class AppFocus {
public:
    using Report = std::function<void(bool paused)>;

    AppFocus();                            // reports to VelGameManager::I(), when there is one
    explicit AppFocus(Report report);

    void OnFocusLost();
    void OnFocusGained();
    void OnMinimized();
    void OnRestored();
    // The app is about to end: reports the background (and so saves) even when it is already
    // there, since the game goes on running behind an unfocused window.
    void OnQuit();

    bool InBackground() const { return !focused_ || minimized_; }

private:
    void Update(bool wasInBackground);

    Report report_;
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace quill
