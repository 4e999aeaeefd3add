#pragma once
// CrashReporter: the local stand-in of the crash-report SDK. Once installed with a report file,
// a crash of the process (an abort or an access violation, raised by the game's forced-crash
// facility or by a fault) appends one JSON line to the file before the process dies, as the
// SDK would queue a report for its next start:
//
//   {"product":"Crashlytics","signal":"SIGABRT"}
//
//   Install   the report file (its path is kept in a fixed buffer: the handler may not allocate)
//   Crash     the forced-crash facility: raises the signal of the kind at once

#include <filesystem>

namespace quill {

enum class CrashKind { Abort, AccessViolation };

class CrashReporter {
public:
    static constexpr const char* ProductName = "Crashlytics";

    static void Install(const std::filesystem::path& reportFile);
    [[noreturn]] static void Crash(CrashKind kind);
};

}  // namespace quill
