#pragma once
// The game's debug log lines (developer notes such as a change of the master environment). The
// engine's log output is off in the game, so they go nowhere unless a tool or test listens.

#include <functional>
#include <string>
#include <utility>

namespace quill::DebugLog {

using Listener = std::function<void(const std::string& line)>;

inline Listener& CurrentListener() {
    static Listener listener;
    return listener;
}
inline void Listen(Listener listener) { CurrentListener() = std::move(listener); }  // empty: nowhere
inline void Write(const std::string& line) {
    if (const Listener& listener = CurrentListener()) listener(line);
}

}  // namespace quill::DebugLog
