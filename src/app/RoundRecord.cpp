/*
 * Turns a round into text and back, line by line. NoteStick fills the stick map with changes of
 * value, StickAt looks a frame up in it, and ToText prints the header, the stick lines, the
 * digests and the report. ParseRoundRecord reads that text again: words before a '#' make a stick
 * line for ReadStickLine, while a line with nothing before the '#' goes to ReadNote. A failed
 * parse returns an Outcome with a message that begins with the name of the text, not a half-filled
 * record.
 */
#include "app/RoundRecord.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/GlobalParameter.h"
#include "platform/os/AtomicFile.h"

namespace quill {
namespace {

constexpr const char* kTitle = "# quillrun round record 1";

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Reads a word as one number and refuses leftovers: "46" passes, "46x" and an empty word do not.
template <class T>
bool ReadWhole(const std::string& word, T& out, int base = 10) {
    std::istringstream in(word);
    if (base == 16) in >> std::hex;
    in >> out;
    // fail() has to be asked before peek(): once the number has used up the word, peek() on the
    // ended stream sets the fail bit itself.
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// A stick value as a script writes it: the exact float in 9 significant digits.
std::string StickText(Vector2 value) {
    if (value.x == 0 && value.y == 0) return "release";
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", value.x, value.y);
    return text;
}

// One line of the stick: "<seconds> <x> <y> # f <frame>" or "<seconds> release # f <frame>".
bool ReadStickLine(const std::vector<std::string>& script, const std::vector<std::string>& note, long long& frame,
                   Vector2& value) {
    // The frame in the note places the value; the seconds in script[0] are not looked at. A line
    // without a note gives no words here and is refused.
    if (note.size() != 2 || note[0] != "f" || !ReadWhole(note[1], frame) || frame < 0) return false;
    if (script.size() == 2 && script[1] == "release") {
        value = Vector2::Zero();
        return true;
    }
    double x = 0, y = 0;
    if (script.size() != 3 || !ReadWhole(script[1], x) || !ReadWhole(script[2], y)) return false;
    // NaN compares false with 1 and would pass the range test, hence isfinite.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1 || std::fabs(y) > 1) return false;
    value = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// A header or digest comment ("stage 27", "digest 46 <hex> <hex>", "report {...}").
bool ReadNote(const std::string& note, RoundRecord& record) {
    const std::vector<std::string> w = Words(note);
    if (w.empty()) return true;
    if (w[0] == "report") {
        // Cut from the raw note rather than joined from the words, so that blanks inside the
        // report survive; 7 covers "report" and the blank after it.
        record.report = note.substr(note.find("report") + 7);
        return !record.report.empty();
    }
    if (w[0] == "stage") return w.size() == 2 && ReadWhole(w[1], record.stage) && record.stage >= 1;
    if (w[0] == "seed") return w.size() == 2 && ReadWhole(w[1], record.seed);
    if (w[0] == "side") {
        record.chase = w.size() == 2 && w[1] == "chase";
        return w.size() == 2 && (w[1] == "chase" || w[1] == "escape");
    }
    if (w[0] == "driver") {
        if (w.size() != 2 || (w[1] != "person" && w[1] != "script" && w[1] != "autoplay")) return false;
        record.driver = w[1];
        return true;
    }
    if (w[0] == "digest") {
        long long frame = 0;
        FrameDigest digest;
        if (w.size() != 4 || !ReadWhole(w[1], frame) || !ReadWhole(w[2], digest.all, 16) ||
            !ReadWhole(w[3], digest.player, 16))
            return false;
        // A second digest line for the same frame replaces the first.
        record.digests[frame] = digest;
        return true;
    }
    return true;   // a remark of whoever handed the file on
}

}  // namespace

Vector2 RoundRecord::StickAt(long long frame) const {
    // The first change after the frame; the entry before it is the one in force. With changes at
    // 40 and 46, frame 45 gives the value of 40, frame 46 its own, and frame 39 zero.
    auto next = stick.upper_bound(frame);
    if (next == stick.begin()) return Vector2::Zero();
    return std::prev(next)->second;
}

void RoundRecord::NoteStick(long long frame, Vector2 value) {
    if (!stick.empty()) {
        // Compared with the last entry of the map, which is the previous change just as long as
        // frames arrive in rising order.
        const Vector2 last = std::prev(stick.end())->second;
        if (last.x == value.x && last.y == value.y) return;
    } else if (value.x == 0 && value.y == 0) {
        // A stick at rest before the first change needs no entry, as StickAt gives zero there
        // anyway.
        return;
    }
    stick[frame] = value;
}

std::string RoundRecord::ToText() const {
    std::ostringstream out;
    out << kTitle << "\n# stage " << stage << "\n# side " << (chase ? "chase" : "escape") << "\n# seed " << seed
        << "\n# driver " << driver << "\n";
    // Second 0 of the script is the first frame with a digest, else the first stick change, else
    // frame 0. If the digests start at 40 and the stick first moves at 46, a release line for
    // frame 40 goes in front; read back, it adds an entry but leaves StickAt's answers unchanged.
    const long long first = digests.empty() ? (stick.empty() ? 0 : stick.begin()->first) : digests.begin()->first;
    if (stick.empty() || stick.begin()->first > first) out << "0 release # f " << first << "\n";
    char seconds[32];
    for (const auto& [frame, value] : stick) {
        // A change noted before the first digest would get a negative time, so it is written as 0;
        // its frame stays exact.
        std::snprintf(seconds, sizeof seconds, "%.4f", std::max(0.0, (frame - first) * double(GlobalParameter::FrameTime)));
        out << seconds << " " << StickText(value) << " # f " << frame << "\n";
    }
    char hex[64];
    for (const auto& [frame, digest] : digests) {
        std::snprintf(hex, sizeof hex, "%016llx %016llx", static_cast<unsigned long long>(digest.all),
                      static_cast<unsigned long long>(digest.player));
        out << "# digest " << frame << " " << hex << "\n";
    }
    if (!report.empty()) out << "# report " << report << "\n";
    return out.str();
}

Outcome<RoundRecord> ParseRoundRecord(const std::string& text, const std::string& name) {
    RoundRecord record;
    std::istringstream lines(text);
    int number = 0;
    bool titled = false;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const auto fail = [&](const std::string& why) {
            return Outcome<RoundRecord>::Failure(name + ":" + std::to_string(number) + ": " + why);
        };
        if (!titled) {
            if (Words(line).empty()) continue;
            // rfind from position 0 is a starts-with test, so a carriage return after the title
            // does no harm.
            if (line.rfind(kTitle, 0) != 0) return fail("not a round record (it opens with '" + std::string(kTitle) + "')");
            titled = true;
            continue;
        }
        const size_t hash = line.find('#');
        const std::vector<std::string> script = Words(line.substr(0, hash));
        const std::string note = hash == std::string::npos ? std::string() : line.substr(hash + 1);
        if (script.empty()) {
            if (!ReadNote(note, record)) return fail("'#" + note + "' is not a readable record line");
            continue;
        }
        long long frame = 0;
        Vector2 value;
        if (!ReadStickLine(script, Words(note), frame, value))
            return fail("expected '<seconds> <x> <y> # f <frame>' or '<seconds> release # f <frame>'");
        // An equal frame is refused too, since it would overwrite the entry above.
        if (!record.stick.empty() && frame <= std::prev(record.stick.end())->first)
            return fail("the frame " + std::to_string(frame) + " does not come after the line above");
        record.stick[frame] = value;
    }
    if (!titled) return Outcome<RoundRecord>::Failure(name + ": empty, not a round record");
    // Stage and digests are required because a default would hide their absence: stage starts at
    // 0, and ReadNote takes 1 or more. A missing side, seed, driver or report keeps its default.
    if (record.stage < 1) return Outcome<RoundRecord>::Failure(name + ": no '# stage N' line");
    if (record.digests.empty()) return Outcome<RoundRecord>::Failure(name + ": no frame digests");
    return Outcome<RoundRecord>::Success(std::move(record));
}

Outcome<RoundRecord> LoadRoundRecord(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Outcome<RoundRecord>::Failure(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRoundRecord(text.str(), file);
}

Outcome<> SaveRoundRecord(const RoundRecord& record, const std::string& file) {
    std::string error;
    if (!WriteFileAtomically(file, record.ToText(), &error)) return Outcome<>::Failure(file + ": " + error);
    return Outcome<>::Success({});
}

}  // namespace quill
