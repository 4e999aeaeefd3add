/*
 * Starts the handler as a child process with the address as its one argument. ComposeMail builds a
 * mailto address and goes through OpenUrl, so both public calls pass the same check before Launch.
 * Launch does no checking itself and must only be given an address that passed. A started child is
 * waited for, here or in a background thread, so that it does not linger as a zombie.
 */
#include "platform/os/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/os/Uri.h"

extern char** environ;

namespace quill {
namespace {

int WaitForChild(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which must then be repeated or the child would stay
    // unreaped. Other errors give -1, which Launch tells apart by its sign.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

UrlOpener::UrlOpener(std::string program, bool waitForExit)
    : program_(std::move(program)), waitForExit_(waitForExit) {}

OpenResult UrlOpener::OpenUrl(std::string_view url) const {
    std::string why;
    if (!IsOpenableUrl(url, &why)) return OpenResult::Failure(why);
    return Launch(std::string(url));
}

OpenResult UrlOpener::ComposeMail(std::string_view address, std::string_view subject, std::string_view body) const {
    if (!IsMailAddress(address)) return OpenResult::Failure("not a mail address: '" + std::string(address) + "'");
    return OpenUrl(MailtoUrl(address, subject, body));
}

OpenResult UrlOpener::Launch(const std::string& url) const {
    // argv needs writable char pointers, so both strings are copied into locals that outlive the
    // spawn call.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so that value, not errno, goes to strerror.
    if (spawned != 0) return OpenResult::Failure("cannot start " + program_ + ": " + std::strerror(spawned));
    if (!waitForExit_) {
        // The detached thread outlives this call, hence the pid captured by value. Success here
        // means only that the program started; its exit status is dropped.
        std::thread([pid] { WaitForChild(pid); }).detach();
        return OpenResult::Success(Done{});
    }
    const int status = WaitForChild(pid);
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return OpenResult::Success(Done{});
    if (status >= 0 && WIFEXITED(status)) {
        return OpenResult::Failure(program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
    }
    // Reached when the wait failed or a signal ended the child.
    return OpenResult::Failure(program_ + " did not finish normally");
}

}  // namespace quill
