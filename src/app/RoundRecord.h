#pragma once
// RoundRecord: one round as `--record FILE` writes it and `--replay FILE` reads it. The file is
// an `--input` script (bot/InputScript), so `--input FILE` steers a round with it too; what
// only a replay needs sits in comment lines, which an input script ignores:
//
//   # quillrun round record 1
//   # stage 27                      the stage-order row played
//   # side escape                   escape | chase: the player's side
//   # seed 5                        the round's seed (the report's "seed")
//   # driver script                 who held the stick: person | script | autoplay
//   0 release # f 40                the stick from round frame 40 on: a script line (round
//   0.2 0.5 -0.25 # f 46            seconds) with the frame it was read in; one line each time
//                                   the value changed, the exact float (9 digits)
//   # digest 46 0123456789abcdef fedcba9876543210   that frame's digest of every character
//                                   and of the player alone (round/RoundDigest)
//   # report {...}                  the round's report line
//
// Round frames count from the round's start (InGameModel::FrameCount).

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Outcome.h"

namespace quill {

struct FrameDigest {
    uint64_t all = 0;      // every character of the frame
    uint64_t player = 0;   // the player's character alone

    bool operator==(const FrameDigest&) const = default;
};

struct RoundRecord {
    int stage = 0;
    bool chase = false;
    uint64_t seed = 0;
    std::string driver = "person";
    std::map<long long, Vector2> stick;          // from this frame on (only the changes)
    std::map<long long, FrameDigest> digests;    // per frame of play
    std::string report;                          // the round's report line

    // The stick value in force at `frame` (zero before the first change).
    Vector2 StickAt(long long frame) const;
    // Notes the value read at `frame` (frames in order); only a change adds a line.
    void NoteStick(long long frame, Vector2 value);
    std::string ToText() const;
};

// `name` is what the errors call the text (the file name): "<name>:<line>: why".
Outcome<RoundRecord> ParseRoundRecord(const std::string& text, const std::string& name);
Outcome<RoundRecord> LoadRoundRecord(const std::string& file);
Outcome<> SaveRoundRecord(const RoundRecord& record, const std::string& file);

}  // namespace quill
