#include "app/Application.h"

namespace quill::Application {
namespace {

bool g_quit = false;

}  // namespace

void Quit() { g_quit = true; }
bool IsQuitRequested() { return g_quit; }
void ResetQuit() { g_quit = false; }

}  // namespace quill::Application
