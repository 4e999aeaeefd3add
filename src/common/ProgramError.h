#pragma once
// Stops the program on a programming error (a service reached before boot made it, a record used
// before it was loaded): one line on stderr naming what was misused, then abort.

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace quill {

[[noreturn]] inline void StopOnMisuse(const char* what) {
    std::fprintf(stderr, "quillrun: %s\n", what);
    std::abort();
}

// The held value; stops the program naming `what` when there is none.
template <class T>
T& Loaded(std::optional<T>& holder, const char* what) {
    if (!holder) StopOnMisuse(what);
    return *holder;
}
template <class T>
const T& Loaded(const std::optional<T>& holder, const char* what) {
    if (!holder) StopOnMisuse(what);
    return *holder;
}

}  // namespace quill
