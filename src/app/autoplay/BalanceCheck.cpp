/*
 * Plays seeded rounds on a course, sums them into a tally, and turns tallies into problem lines, a
 * text table or JSON. PlayCourse fills a CourseTally from the round results. CourseProblems needs
 * just one tally, while SetProblems and BalanceTable compare several and share the per-season sums
 * of EscapeWinsBySeason. The functions keep no state between calls, so a tally read back by
 * CourseTallyFromJson is judged like one just played.
 */
#include "app/autoplay/BalanceCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

namespace quill {
namespace {

// Text beyond 511 characters is cut by snprintf, so a long round report may lose its end. The
// values go through C varargs, which is why strings are handed over as c_str().
std::string Format(const char* format, auto... values) {
    char line[512];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// 100.0 makes the division a floating-point one: 3 wins of 20 rounds give 15. No rounds give 0
// instead of a division by zero.
double Percent(int wins, int rounds) { return rounds > 0 ? 100.0 * wins / rounds : 0.0; }

// Escape wins and escape rounds of every season in the set, by season.
std::map<int32_t, std::pair<int, int>> EscapeWinsBySeason(const std::vector<CourseTally>& tallies) {
    // The map sorts by season number, and SetProblems relies on this to find the first and last
    // season at its two ends.
    std::map<int32_t, std::pair<int, int>> seasons;
    for (const CourseTally& t : tallies) {
        seasons[t.season].first += t.escapeWins;
        // Only the escape half of a course's rounds counts here: with 20 rounds per side, two
        // courses of one season add up to 40.
        seasons[t.season].second += t.roundsPerSide;
    }
    return seasons;
}

}  // namespace

// Takes the lowest Id among the matching rows, not the first row found, so the order of the table
// does not matter. Rows 12 and 7 on the same course give 7.
std::optional<int32_t> BalanceCheck::FirstStageOf(const GameContent& content, int32_t courseId) {
    std::optional<int32_t> first;
    for (const StageOrderEntity& order : content.master.StageOrderList) {
        if (order.StageId == courseId && (!first || order.Id < *first)) first = order.Id;
    }
    return first;
}

// Every round is played on the same stage; sums, maxima and the set of states build up over both
// sides. Seeds restart at 1 for the second side, so a problem line needs both the side's name and
// the seed to identify its round.
CourseTally BalanceCheck::PlayCourse(const GameContent& content, const ParkourStageEntity& course, int roundsPerSide) {
    CourseTally t;
    t.courseId = course.Id;
    t.course = course.TemplateName;
    t.roundsPerSide = roundsPerSide;
    const std::optional<int32_t> stage = FirstStageOf(content, course.Id);
    // Without a stage nothing can be played. The line put into `unfinished` makes CourseProblems
    // report the course instead of passing it with all-zero maxima.
    if (!stage) {
        t.unfinished.push_back(t.course + ": no stage-order row plays this course");
        return t;
    }
    t.stage = *stage;
    // A row stands for Count characters, so the line-up sums the counts, not the rows.
    for (const ParkourNpcAppearEntity& row : content.master.ParkourNpcAppearList)
        if (row.StageId == course.Id) (row.IsStartChase ? t.chasers : t.escapers) += row.Count;

    for (const StartType side : {StartType::Escape, StartType::Chase}) {
        const char* sideName = side == StartType::Escape ? "escaping" : "chasing";
        for (int seed = 1; seed <= roundsPerSide; ++seed) {
            const ContentRoundResult r = PlayContentRound(content, {t.stage, side, static_cast<uint64_t>(seed), true});
            t.season = r.season;
            t.states.insert(r.states.begin(), r.states.end());
            t.playedSeconds += r.playedSeconds;
            if (!r.finished) t.unfinished.push_back(Format("%s seed %d: %s", sideName, seed, r.report.c_str()));
            if (r.cleared) ++(side == StartType::Escape ? t.escapeWins : t.chaseWins);
            // The strict comparison keeps the earliest round on a tie, and the description is
            // replaced together with the maximum so that both speak of the same round. If no round
            // exceeds 0, the description stays empty.
            if (r.longestRunInAir > t.longestRunInAir) {
                t.longestRunInAir = r.longestRunInAir;
                t.runInAirAt = Format("%s seed %d: %s", sideName, seed, r.runInAirAt.c_str());
            }
            // Unlike the two maxima, every body is kept, because CourseProblems writes a line for
            // each of them.
            for (const std::string& body : r.bodiesInAir)
                t.bodiesInAir.push_back(Format("%s seed %d: %s", sideName, seed, body.c_str()));
            if (r.longestStandStill > t.longestStandStill) {
                t.longestStandStill = r.longestStandStill;
                t.standStillAt = Format("%s seed %d: %s", sideName, seed, r.standStillAt.c_str());
            }
        }
    }
    return t;
}

std::vector<std::string> BalanceCheck::CourseProblems(const CourseTally& t) {
    std::vector<std::string> problems;
    for (const std::string& round : t.unfinished)
        problems.push_back(t.course + ": the round did not come to its result: " + round);
    // A value exactly at the limit still passes: 3.0 s is accepted, 3.1 s is reported. The same
    // holds for the run in the air below.
    if (t.longestStandStill > kStandStillLimit) {
        problems.push_back(Format("%s: a character was meant to move but stayed put for %.1f s (limit %.1f s): %s",
                                  t.course.c_str(), t.longestStandStill, kStandStillLimit, t.standStillAt.c_str()));
    }
    if (t.longestRunInAir > kRunInAirLimit) {
        problems.push_back(Format("%s: a character ran in the air for %.2f s (limit %.2f s): %s", t.course.c_str(),
                                  t.longestRunInAir, kRunInAirLimit, t.runInAirAt.c_str()));
    }
    for (const std::string& body : t.bodiesInAir)
        problems.push_back(t.course + ": a caught or finished body is in the air: " + body);
    return problems;
}

// States are pooled over all tallies first, so a state seen on a single course is enough. The
// season rule compares only the two outermost seasons; those between them are not judged.
std::vector<std::string> BalanceCheck::SetProblems(const std::vector<CourseTally>& tallies) {
    std::vector<std::string> problems;
    std::set<CharacterStateType> states;
    for (const CourseTally& t : tallies) states.insert(t.states.begin(), t.states.end());
    // Walks the enumeration by number, which requires its values to run from 0 to
    // CharacterStateTypeCount - 1 without gaps.
    for (int i = 0; i < CharacterStateTypeCount; ++i) {
        const auto state = static_cast<CharacterStateType>(i);
        if (!states.count(state)) problems.push_back(std::string("no character entered ") + ToString(state) + " on any course");
    }
    const auto seasons = EscapeWinsBySeason(tallies);
    // With one season both ends of the map are the same entry, and with none there is nothing to
    // dereference below, so the comparison must not be reached.
    if (seasons.size() < 2) {
        problems.push_back("the courses cover fewer than two seasons, so first and last cannot be compared");
        return problems;
    }
    const auto& [firstSeason, first] = *seasons.begin();
    const auto& [lastSeason, last] = *seasons.rbegin();
    const double firstRate = Percent(first.first, first.second), lastRate = Percent(last.first, last.second);
    // Equal rates are a problem too: 50 % against 50 % is reported, 55 % against 50 % is not. The
    // message rounds to whole percents, so two rates that differ slightly can print alike.
    if (!(firstRate > lastRate)) {
        problems.push_back(Format("escaping is not easier in season %d (%.0f %% won) than in season %d (%.0f %% won)",
                                  firstSeason, firstRate, lastSeason, lastRate));
    }
    return problems;
}

std::string BalanceCheck::BalanceTable(const std::vector<CourseTally>& tallies) {
    // Sorting pointers leaves the caller's vector in its order and copies no tallies.
    std::vector<const CourseTally*> rows;
    for (const CourseTally& t : tallies) rows.push_back(&t);
    std::sort(rows.begin(), rows.end(), [](const CourseTally* a, const CourseTally* b) { return a->courseId < b->courseId; });

    std::string table = Format("%-3s %-20s %6s %5s %7s %8s %8s %9s %9s %8s  %s\n", "id", "course", "season", "stage",
                               "line-up", "esc.win", "cha.win", "avg.round", "still.max", "air.max", "");
    for (const CourseTally* t : rows) {
        // playedSeconds covers both sides, so the average divides by twice the rounds per side:
        // 1200 s at 20 per side is 1200 / 40 = 30 s.
        const int rounds = 2 * t->roundsPerSide;
        // The column widths repeat those of the heading above and have to change together with
        // them. The last column holds one remark, and unfinished rounds take precedence over
        // bodies in the air.
        table += Format("%-3d %-20s %6d %5d %3dv%-3d %7.0f%% %7.0f%% %8.1fs %8.1fs %7.2fs  %s\n", t->courseId,
                        t->course.c_str(), t->season, t->stage, t->chasers, t->escapers,
                        Percent(t->escapeWins, t->roundsPerSide), Percent(t->chaseWins, t->roundsPerSide),
                        rounds > 0 ? t->playedSeconds / rounds : 0.0, t->longestStandStill, t->longestRunInAir,
                        !t->unfinished.empty() ? "UNFINISHED ROUNDS" : (t->bodiesInAir.empty() ? "" : "BODIES IN THE AIR"));
    }
    for (const auto& [season, wins] : EscapeWinsBySeason(tallies))
        table += Format("season %d: the escaper wins %.0f %% of %d rounds\n", season, Percent(wins.first, wins.second),
                        wins.second);
    return table;
}

std::string BalanceCheck::ToJson(const CourseTally& t) {
    // Starting from an explicit array writes an empty set as [] and not as null, which the reader
    // would refuse as a list. States are stored by name, so a file does not depend on their
    // numeric values.
    nlohmann::json states = nlohmann::json::array();
    for (const CharacterStateType s : t.states) states.push_back(ToString(s));
    return nlohmann::json{{"course_id", t.courseId},       {"course", t.course},
                          {"stage", t.stage},              {"season", t.season},
                          {"chasers", t.chasers},          {"escapers", t.escapers},
                          {"rounds_per_side", t.roundsPerSide}, {"escape_wins", t.escapeWins},
                          {"chase_wins", t.chaseWins},     {"played_seconds", t.playedSeconds},
                          {"longest_stand_still", t.longestStandStill}, {"stand_still_at", t.standStillAt},
                          {"longest_run_in_air", t.longestRunInAir}, {"run_in_air_at", t.runInAirAt},
                          {"bodies_in_air", t.bodiesInAir},
                          {"states", states},              {"unfinished", t.unfinished}}
        .dump(1);
}

// Every key written by ToJson is required, so a new field must be added to both functions, and
// files from before it will no longer load. `error` is written only on failure.
std::optional<CourseTally> BalanceCheck::CourseTallyFromJson(const std::string& text, std::string& error) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so ends in the same message as valid JSON of another kind.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // at() throws for a missing key and get() for a wrong type; the handler below turns both into
    // `error`, and the half-filled tally is dropped.
    try {
        CourseTally t;
        t.courseId = j.at("course_id").get<int32_t>();
        t.course = j.at("course").get<std::string>();
        t.stage = j.at("stage").get<int32_t>();
        t.season = j.at("season").get<int32_t>();
        t.chasers = j.at("chasers").get<int>();
        t.escapers = j.at("escapers").get<int>();
        t.roundsPerSide = j.at("rounds_per_side").get<int>();
        t.escapeWins = j.at("escape_wins").get<int>();
        t.chaseWins = j.at("chase_wins").get<int>();
        t.playedSeconds = j.at("played_seconds").get<double>();
        t.longestStandStill = j.at("longest_stand_still").get<double>();
        t.standStillAt = j.at("stand_still_at").get<std::string>();
        t.longestRunInAir = j.at("longest_run_in_air").get<double>();
        t.runInAirAt = j.at("run_in_air_at").get<std::string>();
        t.bodiesInAir = j.at("bodies_in_air").get<std::vector<std::string>>();
        t.unfinished = j.at("unfinished").get<std::vector<std::string>>();
        // Looks each name up by comparing it with ToString of every state, the reverse of what
        // ToJson wrote.
        for (const std::string& name : j.at("states").get<std::vector<std::string>>()) {
            bool known = false;
            for (int i = 0; i < CharacterStateTypeCount && !known; ++i) {
                const auto state = static_cast<CharacterStateType>(i);
                if (name == ToString(state)) {
                    t.states.insert(state);
                    known = true;
                }
            }
            // One unknown name rejects the whole tally; skipping it would make SetProblems report
            // the state as never entered.
            if (!known) {
                error = "unknown character state \"" + name + "\"";
                return std::nullopt;
            }
        }
        return t;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace quill
