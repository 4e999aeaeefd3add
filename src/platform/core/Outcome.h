#pragma once
// Outcome<T>: the result of work that can fail for a reason a person must read (a file, a reply,
// a command line). It holds the value, or no value and one line naming the input and the fault.
//
// The one form of such results in every layer: a reader or loader returns an Outcome, its caller
// checks ok() and passes `error` on or shows it. Programming errors (a service reached before it
// exists) are not outcomes: they stop the program (common/ProgramError.h). Outcome<> (of Done)
// reports work that has no value to hand back.
//
//   Outcome<Table> read = ReadTable(path);
//   if (!read.ok()) return Outcome<Game>::Failure(read.error);
//   Use(*read.value);

#include <optional>
#include <string>
#include <utility>

namespace quill {

struct Done {};  // the value of work that only succeeds or fails

template <class T = Done>
struct Outcome {
    std::optional<T> value;  // set on success
    std::string error;       // why not, otherwise (never empty on failure, never holds a secret)

    bool ok() const { return value.has_value(); }

    static Outcome Success(T result) { return Outcome{std::move(result), {}}; }
    static Outcome Failure(std::string why) { return Outcome{std::nullopt, std::move(why)}; }
};

}  // namespace quill
