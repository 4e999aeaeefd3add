/*
 * Checks that AppFocus reports changes between foreground and background, not single window
 * events. Each case plays its events into a new AppFocus and compares the full list of reports, so
 * an extra report fails like a missing one.
 */
#include "app/AppFocus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quill {
namespace {

// The events are pointers to AppFocus methods, called in list order.
struct FocusCase {
    const char* name;
    std::vector<void (AppFocus::*)()> events;
    std::vector<bool> reports;  // true = to the background
};

// Focus and minimising count separately: after both are lost, restoring alone gives no `false`.
// Quitting always adds a `true`, even in the background.
TEST(AppFocusTest, FocusMinimiseAndQuitReportEachChangeOnce) {
    const std::vector<FocusCase> cases = {
        {"focus lost and won back", {&AppFocus::OnFocusLost, &AppFocus::OnFocusGained}, {true, false}},
        {"minimised and restored", {&AppFocus::OnMinimized, &AppFocus::OnRestored}, {true, false}},
        {"focus lost, then minimised: one change",
         {&AppFocus::OnFocusLost, &AppFocus::OnMinimized, &AppFocus::OnRestored, &AppFocus::OnFocusGained},
         {true, false}},
        {"restored but still unfocused stays in the background",
         {&AppFocus::OnMinimized, &AppFocus::OnFocusLost, &AppFocus::OnRestored},
         {true}},
        {"focus repeated", {&AppFocus::OnFocusGained, &AppFocus::OnFocusGained}, {}},
        {"quit from the foreground", {&AppFocus::OnQuit}, {true}},
        {"quit from the background saves again", {&AppFocus::OnFocusLost, &AppFocus::OnQuit}, {true, true}},
    };
    for (const FocusCase& c : cases) {
        std::vector<bool> reports;
        AppFocus focus([&](bool paused) { reports.push_back(paused); });
        for (const auto event : c.events) (focus.*event)();
        EXPECT_EQ(reports, c.reports) << c.name;
    }
}

}  // namespace
}  // namespace quill
