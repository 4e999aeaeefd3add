// Fuzzes the reader of a designer's joystick script (--input FILE): any text is a script whose
// steps go forward in time with directions in range, or an error naming the line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bot/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quill::InputScriptRead read = quill::ParseInputScript(text, "fuzzed.txt");
    if (!read.script) {
        if (read.error.rfind("fuzzed.txt:", 0) != 0) std::abort();  // the error names the file and line
        return 0;
    }
    double last = -1;
    for (const quill::InputStep& step : read.script->steps) {
        if (!std::isfinite(step.at) || step.at < last) std::abort();
        if (!step.release && (!std::isfinite(step.direction.x) || !std::isfinite(step.direction.y))) std::abort();
        last = step.at;
    }
    if (!read.script->steps.empty()) read.script->At(last + 1);
    return 0;
}
