#include "app/Application.h"

#include <csignal>

namespace quill::Application {
namespace {

// Set by Quit and by the termination signals (a signal handler may only write this kind).
volatile std::sig_atomic_t g_quit = 0;

void OnTerminationSignal(int) { g_quit = 1; }

}  // namespace

void Quit() { g_quit = 1; }
bool IsQuitRequested() { return g_quit != 0; }
void ResetQuit() { g_quit = 0; }

void QuitOnTerminationSignals() {
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);
}

}  // namespace quill::Application
