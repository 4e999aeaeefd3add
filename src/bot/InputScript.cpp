/*
 * Turns script text into a time-ordered list of steps and finds the step for a given time.
 * LoadInputScript reads the file and hands its text to ParseInputScript, which stops at the first
 * bad line and sets the script only when the whole text has passed. The order check made there is
 * what lets At stop its search early.
 */
#include "bot/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace quill {
namespace {

// One number of a step, the whole word.
bool ReadNumber(const std::string& word, double& out) {
    // from_chars stops at the first character it cannot use, so '1.5x' is caught by the end check;
    // it also accepts 'inf' and 'nan', which isfinite refuses.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

}  // namespace

const InputStep* InputScript::At(double t) const {
    const InputStep* current = nullptr;
    for (const InputStep& step : steps) {
        // Steps at equal times are allowed and the later line wins: with steps at 0, 1.5 and 1.5,
        // a time of 2 gives the third.
        if (step.at > t) break;
        current = &step;
    }
    return current;
}

InputScriptRead ParseInputScript(const std::string& text, const std::string& name) {
    InputScriptRead read;
    InputScript script;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so an error names the line as an editor numbers
        // it.
        ++number;
        const auto fail = [&](const std::string& why) {
            read.error = name + ":" + std::to_string(number) + ": " + why;
            return read;
        };
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;

        InputStep step;
        if (!ReadNumber(words[0], step.at) || step.at < 0)
            return fail("'" + words[0] + "' is not a time in seconds (0 or more)");
        if (!script.steps.empty() && step.at < script.steps.back().at)
            return fail("the time " + words[0] + " goes back before the line above");
        if (words.size() == 2 && words[1] == "release") {
            step.release = true;
        } else if (words.size() == 3 && words[1] != "release") {
            double x = 0, y = 0;
            for (const auto& [word, value] : {std::pair{&words[1], &x}, std::pair{&words[2], &y}}) {
                if (!ReadNumber(*word, *value) || *value < -1 || *value > 1)
                    return fail("'" + *word + "' is not a stick value from -1 to 1");
            }
            step.direction = {static_cast<float>(x), static_cast<float>(y)};
            const float length = step.direction.Magnitude();
            // (1, 1) has length about 1.41 and becomes about (0.71, 0.71); (0.3, 0.4) has length
            // 0.5 and stays, so a light push is kept.
            if (length > 1) step.direction = step.direction * (1 / length);
        } else {
            return fail("expected '<seconds> <x> <y>' or '<seconds> release'");
        }
        script.steps.push_back(step);
    }
    if (script.steps.empty()) {
        read.error = name + ": no input steps (a script that only stands still is '0 release')";
        return read;
    }
    read.script = std::move(script);
    return read;
}

InputScriptRead LoadInputScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), file.string());
}

}  // namespace quill
