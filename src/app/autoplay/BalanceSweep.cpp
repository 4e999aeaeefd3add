/*
 * Runs autoplay rounds over a grid of changed game values and writes each result as one line of
 * JSON. ParseGrid checks the options, Plan expands them into rounds, and PlayLine plays a round on
 * its own altered copy of the content. SweepRound::Key names a round in its line, and KeysIn
 * collects those names from a file, so they can be matched against a plan.
 */
#include "app/autoplay/BalanceSweep.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace quill {
namespace {

constexpr const char* kChaseSpeed = "chase_speed";
constexpr const char* kEscapeSpeed = "escape_speed";

const char* SideName(StartType side) { return side == StartType::Escape ? "Escape" : "Chase"; }

bool IsParameterKey(const GameContent& content, const std::string& key) {
    for (const ParameterEntity& row : content.master.ParameterList)
        if (row.Keyword == key) return true;
    return false;
}

Outcome<std::vector<double>> ParseValues(const std::string& key, const std::string& list) {
    std::vector<double> values;
    size_t from = 0;
    // The bound includes list.size() so that an empty last part is still seen: "1," reaches from =
    // 2 with empty text and is refused, as is an empty list. After "1,2" from becomes 4 and the
    // loop ends.
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string text = list.substr(from, comma - from);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so "1.5x" leaves `end` at the x and
        // is refused.
        if (text.empty() || *end != '\0')
            return Outcome<std::vector<double>>::Failure("--param " + key + ": \"" + text + "\" is not a number");
        values.push_back(value);
        from = comma + 1;
    }
    return Outcome<std::vector<double>>::Success(values);
}

// Every combination of the grid's values, the first key varying slowest.
std::vector<std::map<std::string, double>> GridPoints(const ParamGrid& grid) {
    // Starts with one empty point, so an empty grid still gives one pass with unchanged content.
    // Each key multiplies the points by its number of values: 2 and 3 values make 6.
    std::vector<std::map<std::string, double>> points{{}};
    for (const auto& [key, values] : grid) {
        std::vector<std::map<std::string, double>> next;
        for (const auto& point : points)
            for (double value : values) {
                auto extended = point;
                extended[key] = value;
                next.push_back(std::move(extended));
            }
        points = std::move(next);
    }
    return points;
}

}  // namespace

// Gives for example "s3/Escape/7/chase_speed=1.5". The parameters come from a sorted map, so the
// order of the options does not alter the key. Changing this format stops KeysIn results from
// matching lines already written.
std::string SweepRound::Key() const {
    std::string key = "s" + std::to_string(stage) + "/" + SideName(side) + "/" + std::to_string(seed);
    for (const auto& [name, value] : params) key += "/" + name + "=" + nlohmann::json(value).dump();
    return key;
}

// Stops at the first bad option and returns its message, never a partial grid. Unknown keys are
// refused here because WithOverrides would silently change nothing for them.
Outcome<ParamGrid> BalanceSweep::ParseGrid(const GameContent& content, const std::vector<std::string>& options) {
    ParamGrid grid;
    for (const std::string& option : options) {
        const size_t eq = option.find('=');
        if (eq == std::string::npos || eq == 0)
            return Outcome<ParamGrid>::Failure("--param wants key=v1,v2,... (got \"" + option + "\")");
        const std::string key = option.substr(0, eq);
        if (key != kChaseSpeed && key != kEscapeSpeed && !IsParameterKey(content, key))
            return Outcome<ParamGrid>::Failure("--param " + key + ": not chase_speed, escape_speed or a parameter-table keyword");
        // A repeated key would be overwritten in GridPoints, leaving duplicate points with the
        // same keys.
        for (const auto& [known, values] : grid)
            if (known == key) return Outcome<ParamGrid>::Failure("--param " + key + " is given twice");
        Outcome<std::vector<double>> values = ParseValues(key, option.substr(eq + 1));
        if (!values.ok()) return Outcome<ParamGrid>::Failure(values.error);
        grid.emplace_back(key, std::move(*values.value));
    }
    return Outcome<ParamGrid>::Success(std::move(grid));
}

// The size is points x stage rows x 2 sides x seeds: 2 points, 3 stages and 20 rounds per side
// make 240. All rounds of one point come before the next point.
std::vector<SweepRound> BalanceSweep::Plan(const GameContent& content, int roundsPerSide, const ParamGrid& grid) {
    std::vector<SweepRound> rounds;
    for (const auto& point : GridPoints(grid))
        for (const StageOrderEntity& order : content.master.StageOrderList)
            for (StartType side : {StartType::Escape, StartType::Chase})
                for (int seed = 1; seed <= roundsPerSide; ++seed)
                    rounds.push_back({order.Id, side, static_cast<uint64_t>(seed), point});
    return rounds;
}

// The two speed keys are factors, while a parameter's value replaces its number: 1.5 turns a
// MoveSpeed of 4 into 6, but sets a parameter to 1.5. The content passed in stays untouched.
GameContent BalanceSweep::WithOverrides(const GameContent& content, const std::map<std::string, double>& values) {
    GameContent changed = content;
    for (const auto& [key, value] : values) {
        if (key == kChaseSpeed) {
            for (ParkourNpcChaseEntity& row : changed.master.ParkourNpcChaseList) row.MoveSpeed *= static_cast<float>(value);
        } else if (key == kEscapeSpeed) {
            for (ParkourNpcEscapeEntity& row : changed.master.ParkourNpcEscapeList) row.MoveSpeed *= static_cast<float>(value);
        } else {
            for (ParameterEntity& row : changed.master.ParameterList)
                if (row.Keyword == key) row.Number = static_cast<float>(value);
        }
    }
    return changed;
}

std::string BalanceSweep::PlayLine(const GameContent& content, const SweepRound& round) {
    const GameContent played = round.params.empty() ? content : WithOverrides(content, round.params);
    const ContentRoundResult result = PlayContentRound(played, {round.stage, round.side, round.seed});
    // The report must be valid JSON, since parse throws otherwise. The ordered type keeps the
    // report's own fields first; an assignment below replaces a field of the same name.
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(result.report);
    line["key"] = round.Key();
    line["stage"] = round.stage;
    line["side"] = SideName(round.side);
    line["seed"] = round.seed;
    line["season"] = result.season;
    line["params"] = round.params;
    line["finished"] = result.finished;
    line["still_max"] = result.longestStandStill;
    line["still_at"] = result.standStillAt;
    line["air_max"] = result.longestRunInAir;
    line["air_at"] = result.runInAirAt;
    line["bodies_in_air"] = result.bodiesInAir.size();
    // dump() without an indent keeps the object on one line, which KeysIn needs as it parses line
    // by line.
    return line.dump();
}

// A file that cannot be opened gives an empty set. Lines that are broken, such as one cut off
// while being written, or that lack a string key are skipped, so their rounds do not count as
// present.
std::set<std::string> BalanceSweep::KeysIn(const std::filesystem::path& file) {
    std::set<std::string> keys;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object() && line.contains("key") && line["key"].is_string()) keys.insert(line["key"].get<std::string>());
    }
    return keys;
}

}  // namespace quill
