#pragma once
// Application: the app's own end. Quit asks the program to end after the current frame (the
// offline popup's button does, and so do SIGINT and SIGTERM once QuitOnTerminationSignals ran);
// the frame loop of the program checks IsQuitRequested.

namespace quill::Application {

void Quit();
bool IsQuitRequested();
void ResetQuit();                                // a new run of the program (tests)
// SIGINT and SIGTERM ask to quit as Quit does, so the program ends through its normal end (the
// background step saves the player's data and schedules the reminders).
void QuitOnTerminationSignals();

}  // namespace quill::Application
