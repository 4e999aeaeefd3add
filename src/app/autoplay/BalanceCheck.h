#pragma once
// BalanceCheck: whether the default game plays fair, course by course. On a course, seeded
// autoplay rounds are played as escaper and as chaser on the first stage that uses it (its
// line-up, NPC records, time limit and touch time); the tally says how they went. The rules:
//
//   per course   every round comes to its result; no character spends more than 3 s in states
//                meant to move it (running, jumping, climbing, vaulting) without moving; no
//                character runs in the air for longer than kRunInAirLimit, and nobody lies
//                caught or stands finished in the air
//   over the set every state of the character state machine occurs somewhere; the escaper
//                wins more often on the first season's courses than on the last season's
//
// A course's tally is a JSON object, so the courses can be played by separate processes (one
// test entry each) and the set judged from their files.
//
//   PlayCourse(content, course, rounds)   the tally of one course
//   CourseProblems / SetProblems          the broken rules, one line each (empty: fine)
//   BalanceTable                          the table of the set, one line per course and season
//   ToJson / CourseTallyFromJson          a tally's file form

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/ContentRound.h"
#include "round/CharacterStateType.h"

namespace quill {

struct CourseTally {
    int32_t courseId = 0;
    std::string course;                  // the template name
    int32_t stage = 0;                   // the stage-order row played (the first on the course)
    int32_t season = 0;                  // that stage's season
    int chasers = 0, escapers = 0;       // the NPC line-up
    int roundsPerSide = 0;
    int escapeWins = 0;                  // rounds the player won as escaper
    int chaseWins = 0;                   // rounds the player won as chaser
    double playedSeconds = 0;            // summed over every round
    double longestStandStill = 0;        // the longest over every round, s
    std::string standStillAt;            // which round, who, where
    double longestRunInAir = 0;          // the longest run with the feet above the ground, s
    std::string runInAirAt;              // which round, who, where
    std::vector<std::string> bodiesInAir; // caught or finished bodies above the ground at a result
    std::set<CharacterStateType> states; // every state some character entered
    std::vector<std::string> unfinished; // one line per round that did not come to its result
};

class BalanceCheck {
public:
    static constexpr int kRoundsPerSide = 20;
    static constexpr double kStandStillLimit = 3.0;   // s

    // The first stage-order row that plays the course; nothing when none does.
    static std::optional<int32_t> FirstStageOf(const GameContent& content, int32_t courseId);
    // Plays `roundsPerSide` rounds as escaper and as chaser (seeds 1..roundsPerSide).
    static CourseTally PlayCourse(const GameContent& content, const ParkourStageEntity& course,
                                  int roundsPerSide = kRoundsPerSide);

    static std::vector<std::string> CourseProblems(const CourseTally& tally);
    // `tallies`: every course of the set, in any order.
    static std::vector<std::string> SetProblems(const std::vector<CourseTally>& tallies);
    static std::string BalanceTable(const std::vector<CourseTally>& tallies);

    static std::string ToJson(const CourseTally& tally);
    // Nothing (and why, in `error`) when the text is not a tally.
    static std::optional<CourseTally> CourseTallyFromJson(const std::string& text, std::string& error);
};

}  // namespace quill
