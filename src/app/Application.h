#pragma once
// Application: the app's own end. Quit asks the program to end after the current frame (the
// offline popup's button does); the frame loop of the program checks IsQuitRequested.

namespace quill::Application {

void Quit();
bool IsQuitRequested();
void ResetQuit();                                // a new run of the program (tests)

}  // namespace quill::Application
