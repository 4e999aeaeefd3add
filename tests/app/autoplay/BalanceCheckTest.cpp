/*
 * Checks the balance verdicts on course tallies built by hand, so no round is played here.
 * FineCourse gives a tally that passes the course check; a test then spoils a field or two and
 * looks for the piece of message that must follow, with Mentions searching the returned list. The
 * set check, the JSON form and the text table start from the same tallies, while the first-stage
 * lookup uses a GameContent filled with order rows alone. A changed default in FineCourse
 * therefore reaches the averages and messages expected further down.
 */
#include "app/autoplay/BalanceCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill {
namespace {

// A course whose 20 + 20 rounds all finished, in which every state occurred.
CourseTally FineCourse(int32_t id, int32_t season, int escapeWins) {
    CourseTally t;
    t.courseId = id;
    t.course = "Course" + std::to_string(id);
    t.stage = id * 3;
    t.season = season;
    t.chasers = 2;
    t.escapers = 5;
    t.roundsPerSide = 20;
    t.escapeWins = escapeWins;
    t.chaseWins = 15;
    // 20 rounds on each of two sides make 40, at 35 s apiece 1400 s in all; the table test expects
    // that average as 35.0s.
    t.playedSeconds = 40 * 35.0;
    t.longestStandStill = 1.5;
    // The cast from a running index needs the enumerators to count up from 0 without gaps.
    for (int i = 0; i < CharacterStateTypeCount; ++i) t.states.insert(static_cast<CharacterStateType>(i));
    return t;
}

// Matches the text anywhere inside a problem, so a case can name the telling part and leave the
// rest of the wording free.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(BalanceCheck, ACourseFailsForARoundWithoutResultOrACharacterStuckLongerThanThreeSeconds) {
    const struct {
        const char* what;
        double stoodStill;
        bool unfinished;
        std::vector<std::string> expected;  // texts the problems must hold; empty: no problem
    } cases[] = {
        {"fine", 1.5, false, {}},
        {"exactly the limit", 3.0, false, {}},
        {"just over the limit", 3.04, false, {"Course4: a character was meant to move but stayed put for 3.0 s", "at (1, 2, 3)"}},
        {"a round without result", 0.5, true, {"Course4: the round did not come to its result: chasing seed 7"}},
    };
    for (const auto& c : cases) {
        CourseTally t = FineCourse(4, 2, 10);
        // The limit itself still passes: 3.0 gives no problem and 3.04 does, although the message
        // rounds it to 3.0 s.
        t.longestStandStill = c.stoodStill;
        // Set in the fine cases too: a place on its own must not count as a problem, only the time
        // spent there.
        t.standStillAt = "escaping seed 2: character 3 at (1, 2, 3)";
        if (c.unfinished) t.unfinished.push_back("chasing seed 7: {\"result\":\"None\"}");
        const std::vector<std::string> problems = BalanceCheck::CourseProblems(t);
        // Checked apart from the texts, because a fine case has no texts and the loop below would
        // pass whatever came back.
        EXPECT_EQ(problems.empty(), c.expected.empty()) << c.what;
        for (const std::string& text : c.expected) EXPECT_TRUE(Mentions(problems, text)) << c.what << ": " << text;
    }
}

TEST(BalanceCheck, ACourseFailsForRunningInTheAirPastTheEdgeGraceOrABodyInTheAir) {
    const struct {
        const char* what;
        double ranInTheAir;
        bool bodyInTheAir;
        const char* expected;  // a text the problems must hold; nullptr: no problem
    } cases[] = {
        {"an edge's few frames", 0.13, false, nullptr},
        {"exactly the limit", kRunInAirLimit, false, nullptr},
        {"running on in the air", 1.4, false, "Course4: a character ran in the air for 1.40 s (limit 0.25 s): escaping seed 11"},
        {"a caught body in the air", 0, true, "Course4: a caught or finished body is in the air: chasing seed 3"},
    };
    for (const auto& c : cases) {
        CourseTally t = FineCourse(4, 2, 10);
        // The case at the limit uses kRunInAirLimit itself and must pass, while the message text
        // spells the limit out as 0.25 s, so a new limit needs that text changed as well.
        t.longestRunInAir = c.ranInTheAir;
        t.runInAirAt = "escaping seed 11: character 2 (npc chaser, HigherNormal) at (1, 3.8, 2)";
        if (c.bodyInTheAir) t.bodiesInAir.push_back("chasing seed 3: character 5 (npc escaper, Caught) at (1, 0.8, 2)");
        const std::vector<std::string> problems = BalanceCheck::CourseProblems(t);
        EXPECT_EQ(problems.empty(), c.expected == nullptr) << c.what;
        // A null text cannot be turned into the std::string that Mentions takes, so the fine cases
        // must stop here.
        if (c.expected != nullptr) {
            EXPECT_TRUE(Mentions(problems, c.expected)) << c.what;
        }
    }
}

TEST(BalanceCheck, TheSetNeedsEveryStateAndEscapingEasierInTheFirstSeasonThanInTheLast) {
    // Two courses in season 1, one in season 3 and one in season 5, with wins out of 20 rounds:
    // set(18, 8) means 90 % won in the first season and 40 % in the last.
    const auto set = [](int firstSeasonWins, int lastSeasonWins) {
        return std::vector<CourseTally>{FineCourse(1, 1, firstSeasonWins), FineCourse(2, 1, firstSeasonWins),
                                        FineCourse(3, 3, 12), FineCourse(4, 5, lastSeasonWins)};
    };
    EXPECT_EQ(BalanceCheck::SetProblems(set(18, 8)), std::vector<std::string>{});
    // Equal rates are a problem too: 10 of 20 is 50 % at both ends, and the first season has to be
    // strictly easier.
    EXPECT_TRUE(Mentions(BalanceCheck::SetProblems(set(10, 10)), "not easier in season 1 (50 % won) than in season 5 (50 % won)"));
    EXPECT_TRUE(Mentions(BalanceCheck::SetProblems(set(6, 14)), "not easier in season 1"));

    std::vector<CourseTally> missing = set(18, 8);
    // The states must go from all four courses, since a single course that still has one would
    // satisfy the check.
    for (CourseTally& t : missing) {
        t.states.erase(CharacterStateType::GimmickJump);
        t.states.erase(CharacterStateType::Vault);
    }
    const std::vector<std::string> problems = BalanceCheck::SetProblems(missing);
    // Two missing states give two problems, not one for each of the four courses.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(Mentions(problems, "no character entered GimmickJump on any course"));
    EXPECT_TRUE(Mentions(problems, "no character entered Vault on any course"));

    // A state seen on one course only is enough.
    missing[2].states.insert(CharacterStateType::Vault);
    // The two states come back on different courses, so the check has to join the states of the
    // whole set rather than look for one complete course.
    missing[0].states.insert(CharacterStateType::GimmickJump);
    EXPECT_EQ(BalanceCheck::SetProblems(missing), std::vector<std::string>{});

    EXPECT_TRUE(Mentions(BalanceCheck::SetProblems({FineCourse(1, 1, 20)}), "fewer than two seasons"));
}

TEST(BalanceCheck, ATallyReadsBackFromItsFileFormAndABrokenOneSaysWhy) {
    CourseTally t = FineCourse(7, 3, 13);
    // With one state gone the set is no longer the full one, so a reader that simply filled in
    // every state would be noticed.
    t.states.erase(CharacterStateType::Finish);
    t.standStillAt = "chasing seed 4: character 2 (npc chaser, Normal) at (1.0, 0.0, -3.0)";
    // The entry holds quotes and braces of its own, which must be escaped on writing and restored
    // on reading.
    t.unfinished = {"escaping seed 9: {\"result\":\"None\"}"};
    std::string error;
    const auto back = BalanceCheck::CourseTallyFromJson(BalanceCheck::ToJson(t), error);
    ASSERT_TRUE(back.has_value()) << error;
    // Comparing the two texts covers whatever ToJson writes, but a field it left out would be
    // missing from both and go unnoticed; the states and the unfinished rounds are therefore
    // compared directly as well.
    EXPECT_EQ(BalanceCheck::ToJson(*back), BalanceCheck::ToJson(t));
    EXPECT_EQ(back->states, t.states);
    EXPECT_EQ(back->unfinished, t.unfinished);

    const struct {
        std::string text;
        const char* says;
    } broken[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"course_id": 1})", "course"},
    };
    for (const auto& b : broken) {
        EXPECT_FALSE(BalanceCheck::CourseTallyFromJson(b.text, error).has_value()) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << " -> " << error;
    }
    std::string unknownState = BalanceCheck::ToJson(t);
    // The 7 is the length of "Ready" with its two quotes. The tally must contain that state, or
    // find returns npos and replace throws.
    unknownState.replace(unknownState.find("\"Ready\""), 7, "\"Flying\"");
    EXPECT_FALSE(BalanceCheck::CourseTallyFromJson(unknownState, error).has_value());
    // The same error string has been through the failures above, so an exact match also shows that
    // a new error replaces the old text.
    EXPECT_EQ(error, "unknown character state \"Flying\"");
}

TEST(BalanceCheck, TheTableHasACourseLineInCourseOrderAndASeasonLine) {
    CourseTally late = FineCourse(12, 4, 7);
    late.unfinished.push_back("escaping seed 3: ...");
    // Handed over in the wrong order on purpose. Sorted as text, Course12 would come before
    // Course2, so the expected order has to come from numbers.
    const std::string table = BalanceCheck::BalanceTable({late, FineCourse(2, 1, 19)});
    // The trailing space ends the name, so that Course2 could not be found inside a longer name
    // such as Course20.
    const size_t first = table.find("Course2 "), second = table.find("Course12 ");
    ASSERT_NE(first, std::string::npos) << table;
    ASSERT_NE(second, std::string::npos) << table;
    EXPECT_LT(first, second);
    EXPECT_NE(table.find("95%"), std::string::npos) << table;            // 19 of 20 escapes
    EXPECT_NE(table.find("35.0s"), std::string::npos) << table;          // the average round
    EXPECT_NE(table.find("UNFINISHED ROUNDS"), std::string::npos) << table;
    EXPECT_NE(table.find("season 1: the escaper wins 95 % of 20 rounds"), std::string::npos) << table;
    // 7 of 20 is 35 %. The rate counts the 20 escape rounds alone, not the 40 of both sides.
    EXPECT_NE(table.find("season 4: the escaper wins 35 % of 20 rounds"), std::string::npos) << table;
}

TEST(BalanceCheck, ACourseIsPlayedOnTheFirstStageThatUsesIt) {
    GameContent content;
    // Pairs of order id and course. Course 2 is listed under 5, 3 and 9, so the answer 3 is the
    // lowest id and not the first row found.
    for (const auto& [id, course] : {std::pair{5, 2}, std::pair{3, 2}, std::pair{4, 1}, std::pair{9, 2}}) {
        StageOrderEntity order;
        order.Id = id;
        order.StageId = course;
        content.master.StageOrderList.push_back(order);
    }
    EXPECT_EQ(BalanceCheck::FirstStageOf(content, 2), 3);
    EXPECT_EQ(BalanceCheck::FirstStageOf(content, 1), 4);
    EXPECT_EQ(BalanceCheck::FirstStageOf(content, 7), std::nullopt);
}

}  // namespace
}  // namespace quill
