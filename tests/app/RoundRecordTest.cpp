// The round record of --record / --replay: it keeps the exact stick values and digests, an
// --input script reads it, a damaged file is named by line, and two records part where their
// digests first differ.

#include "app/RoundRecord.h"
#include "app/RoundTape.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bot/InputScript.h"

namespace quill {
namespace {

// Builds a record from values that are easy to damage on the way through text: a seed at the
// 64-bit limit, stick values without a short decimal form, and digests that use the high bits.
// Play starts at frame 40, not 0, so that frame numbers and script times cannot be confused.
RoundRecord Sample() {
    RoundRecord record;
    record.stage = 27;
    record.chase = true;
    // The largest unsigned 64-bit value; reading it through a signed integer or a double would not
    // give it back.
    record.seed = 18446744073709551615ull;
    record.driver = "script";
    record.NoteStick(40, Vector2::Zero());            // released before any push: no line
    record.NoteStick(41, {0.514495790f, 0.857492864f});
    record.NoteStick(42, {0.514495790f, 0.857492864f});   // unchanged: no line
    record.NoteStick(43, {-1.0f / 3.0f, 0.1f});
    record.NoteStick(50, Vector2::Zero());
    for (long long frame = 40; frame < 60; ++frame) record.digests[frame] = {0xfedcba9876543210ull ^ static_cast<uint64_t>(frame), 17u + static_cast<uint64_t>(frame)};
    record.report = R"({"stage":27,"result":"Clear"})";
    return record;
}

// Compares bytes, because == takes 0 and -0 as equal and a tolerance would hide rounding in the
// written text.
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0; }

TEST(RoundRecord, ReadsBackWhatItWroteBitForBitAndAnInputScriptReadsItToo) {
    const RoundRecord record = Sample();
    // Five notes leave three entries, for frames 41, 43 and 50.
    EXPECT_EQ(record.stick.size(), 3u);
    const std::string text = record.ToText();
    const Outcome<RoundRecord> read = ParseRoundRecord(text, "rec.txt");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value->stage, 27);
    EXPECT_TRUE(read.value->chase);
    EXPECT_EQ(read.value->seed, record.seed);
    EXPECT_EQ(read.value->driver, "script");
    EXPECT_EQ(read.value->digests, record.digests);
    EXPECT_EQ(read.value->report, record.report);
    // Also covers frames without an entry of their own, such as 45, and frames on both sides of
    // the digests, which run from 40 to 59.
    for (long long frame = 38; frame < 62; ++frame)
        EXPECT_TRUE(SameBits(read.value->StickAt(frame), record.StickAt(frame))) << "frame " << frame;
    EXPECT_TRUE(SameBits(read.value->StickAt(43), {-1.0f / 3.0f, 0.1f}));

    const InputScriptRead script = ParseInputScript(text, "rec.txt");
    ASSERT_TRUE(script.script) << script.error;
    ASSERT_EQ(script.script->steps.size(), 4u);   // the release at the first frame of play, then the changes
    EXPECT_TRUE(script.script->steps[0].release);
    // Step 2 is the push at frame 43, three frames after play starts at 40; at 30 frames a second
    // that is 0.1 s.
    EXPECT_NEAR(script.script->steps[2].at, 3 / 30.0, 1e-4);
    EXPECT_TRUE(script.script->steps[3].release);
}

TEST(RoundRecord, ADamagedRecordIsNamedByFileAndLine) {
    const std::string title = "# quillrun round record 1\n";
    const std::string header = title + "# stage 3\n# side escape\n# seed 5\n# driver person\n";
    const std::string digest = "# digest 10 00000000000000ff 0000000000000001\n";
    // A fault in one line is reported with its number, a fault of the whole record (empty, no
    // stage, no digests) with the file name only. Frames must strictly rise: a second line for
    // frame 3 is refused.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"0 0.5 0.5\n", "r:1: not a round record (it opens with '# quillrun round record 1')"},
        {"", "r: empty, not a round record"},
        {header + "0 0.5 0.5\n" + digest, "r:6: expected '<seconds> <x> <y> # f <frame>' or '<seconds> release # f <frame>'"},
        {header + "0 1.5 0.5 # f 3\n" + digest, "r:6: expected '<seconds> <x> <y> # f <frame>' or '<seconds> release # f <frame>'"},
        {header + "0 0.5 0.5 # f 3\n0.1 release # f 3\n" + digest, "r:7: the frame 3 does not come after the line above"},
        {header + "# digest 10 zz 01\n", "r:6: '# digest 10 zz 01' is not a readable record line"},
        {title + "# side sideways\n", "r:2: '# side sideways' is not a readable record line"},
        {title + "# seed 5\n" + digest, "r: no '# stage N' line"},
        {header, "r: no frame digests"},
    };
    for (const auto& c : cases) {
        const Outcome<RoundRecord> read = ParseRoundRecord(c.text, "r");
        EXPECT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
    // A '#' line that starts with no known word passes as a remark, whereas a known word with a
    // bad value, like "# side sideways", is an error. A record without stick lines is accepted
    // too.
    EXPECT_TRUE(ParseRoundRecord(header + "# handed on by the tester\n" + digest, "r").ok());
}

TEST(RoundRecord, TwoRecordsPartAtTheirFirstDifferingDigest) {
    const RoundRecord expected = Sample();
    EXPECT_TRUE(FirstDifference(expected, expected).Same());

    RoundRecord others = expected;
    others.digests[45].all ^= 1;   // an NPC moved otherwise
    others.digests[48].player ^= 1;
    // At frame 45 only the overall digest differs and the player's still agrees, so the two first
    // frames are reported apart: 45 and 48.
    const RecordDifference npc = FirstDifference(expected, others);
    EXPECT_EQ(npc.firstFrame, 45);
    EXPECT_EQ(npc.firstPlayerFrame, 48);

    RoundRecord shorter = expected;   // the replay ended sooner
    // Drops frames 55 to 59. A frame that one record lacks counts as a difference for both
    // digests, hence 55 twice below.
    shorter.digests.erase(shorter.digests.find(55), shorter.digests.end());
    const RecordDifference ended = FirstDifference(expected, shorter);
    EXPECT_EQ(ended.firstFrame, 55);
    EXPECT_EQ(ended.firstPlayerFrame, 55);
}

}  // namespace
}  // namespace quill
