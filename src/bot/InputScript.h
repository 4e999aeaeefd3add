#pragma once
// InputScript: a designer's joystick input for one round, read from a small text file, one
// step a line:
//
//   <seconds> <x> <y>    from that round time on, hold the stick towards (x, y): x to the
//                        right, y up, each -1..1; a length over 1 is the stick's edge
//   <seconds> release    from that round time on, let the stick go (the character runs on
//                        in the last direction it was steered, as with a person's thumb)
//
// Round time counts game seconds from the start of play (when the countdown begins, as the
// report's played_seconds does). Times never go back; blank lines and text after '#' are
// ignored. Before the first step the stick is let go.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace quill {

struct InputStep {
    double at = 0;               // round seconds
    bool release = false;
    Vector2 direction;           // when not a release

    bool operator==(const InputStep&) const = default;
};

struct InputScript {
    std::vector<InputStep> steps;   // in time order

    // The step in force at round time `t` (nullptr before the first).
    const InputStep* At(double t) const;
};

struct InputScriptRead {
    std::optional<InputScript> script;
    std::string error;              // "<name>:<line>: why" when the text is not a script
};

// `name` is what the errors call the text (the file name).
InputScriptRead ParseInputScript(const std::string& text, const std::string& name);
InputScriptRead LoadInputScript(const std::filesystem::path& file);

}  // namespace quill
