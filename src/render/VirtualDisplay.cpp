/*
 * Runs a child X server and points this process's DISPLAY at it for the object's lifetime. The
 * constructor does the whole start-up: a pipe carries the display number back from the child, and
 * `pid_` is set only once a number has arrived. A failure on the way leaves `pid_` at -1 and a
 * message in `problem_`, so the destructor has nothing to undo.
 */
#include "render/VirtualDisplay.h"

#include "platform/os/ProgramPath.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace quill::render {

namespace {
constexpr int kStartTimeoutMs = 15000;  // Xvfb reports its display once it accepts clients
}

std::string VirtualDisplay::FindXvfb() { return FindOnPath("Xvfb"); }

VirtualDisplay::VirtualDisplay(int width, int height) {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        problem_ = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "cannot make a pipe for Xvfb";
        return;
    }
    // The child inherits the pipe's write end under this same descriptor number, so the number can
    // be passed as an argument.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, a child that died early would never give end-of-file on
    // the read below.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        problem_ = "cannot start Xvfb";
        return;
    }
    // Xvfb writes the display number and a newline once it is ready.
    std::string number;
    pollfd waitFor{fds[0], POLLIN, 0};
    // The timeout applies to each byte. Reading "42" and a newline gives ":42"; end-of-file ends
    // the loop too.
    while (poll(&waitFor, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        problem_ = "Xvfb did not start";
        return;
    }
    pid_ = pid;
    name_ = ":" + number;
    // Copied before setenv, which may invalidate the pointer from getenv.
    if (const char* display = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = display;
    }
    setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    if (hadDisplay_)
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace quill::render
