#pragma once
// The exit statuses of the project's programs (the game and its tools), one meaning each.

namespace quill::ExitStatus {

inline constexpr int Ok = 0;        // the run did its work
inline constexpr int Findings = 1;  // a check ran and found problems (each printed on its own line)
inline constexpr int Failed = 2;    // the run could not do its work; one line on stderr says why
inline constexpr int Blocked = 3;   // headless, the run stopped at a screen that waits for a person
inline constexpr int Usage = 64;    // a bad option or option value; the usage is printed

}  // namespace quill::ExitStatus
