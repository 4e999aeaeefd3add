#include "platform/sdk/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace quill {
namespace {

char reportPath[4096] = {0};

void Append(const char* text) {
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    const ssize_t written = ::write(fd, text, std::strlen(text));
    (void)written;
    ::close(fd);
}

// Only async-signal-safe calls: open, write, close, signal, raise.
void OnCrash(int signal) {
    if (reportPath[0] != '\0') {
        Append(signal == SIGABRT ? "{\"product\":\"Crashlytics\",\"signal\":\"SIGABRT\"}\n"
                                 : "{\"product\":\"Crashlytics\",\"signal\":\"SIGSEGV\"}\n");
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void CrashReporter::Install(const std::filesystem::path& reportFile) {
    const std::string path = reportFile.string();
    if (path.size() >= sizeof reportPath) return;  // no report rather than a cut path
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    std::signal(SIGABRT, OnCrash);
    std::signal(SIGSEGV, OnCrash);
}

void CrashReporter::Crash(CrashKind kind) {
    std::raise(kind == CrashKind::Abort ? SIGABRT : SIGSEGV);
    std::abort();  // a handler that returned: end all the same
}

}  // namespace quill
