/*
 * Turns the program's arguments into a LaunchOptions or into an error text naming what was wrong.
 * Each option name is looked up in one of two tables, one for options that stand alone and one for
 * options followed by a value, and the function found there writes straight into the options being
 * built. The helpers above the tables do the strict reading of numbers, times and sizes. Once
 * every argument is read, the finished options are checked against each other, so the order on the
 * command line plays no part in a clash. The first error ends the parse, and a half-filled set of
 * options is never returned.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <functional>
#include <map>

#include "common/GlobalSceneName.h"
#include "platform/net/HttpAddress.h"

namespace quill {
namespace {

// Also the upper limit of --record-seconds, which is read by the same ParseSeconds.
constexpr double kLongestScreenshotSeconds = 24 * 60 * 60;  // --at: at most a day of game time
constexpr int kLargestSide = 16384;                          // --size: per side, in pixels

// Reads a whole decimal number between minValue and maxValue, both allowed. Empty text, a leading
// space or a plus sign fails, and so does a number too large for an int. On failure `out` keeps
// its old value.
bool ParseInt(const std::string& text, int minValue, int& out, int maxValue = std::numeric_limits<int>::max()) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success: for "12x"
    // the value is 12 and `end` points at the x. Comparing `end` with the end of the text is what
    // refuses such input.
    if (ec != std::errc() || end != text.data() + text.size() || value < minValue || value > maxValue) return false;
    out = value;
    return true;
}

// A time in seconds above 0 and at most a day: no "nan", "inf" or 1e308.
bool ParseSeconds(const std::string& text, double& out) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars accepts the words "inf" and "nan", so they get this far. Every comparison with a
    // NaN is false, so only the isfinite test stops it.
    if (!std::isfinite(value) || value <= 0 || value > kLongestScreenshotSeconds) return false;
    out = value;
    return true;
}

// Splits at the first lower-case x: "1280x720" gives "1280" and "720". With "1280x720x2" the
// second part is "720x2", which ParseInt refuses. A bad height leaves the width already written,
// so the outputs count only when the result is true.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), 1, width, kLargestSide) && ParseInt(text.substr(x + 1), 1, height, kLargestSide);
}

// A replay takes its stage, side, seed and stick from the record, and plays one round.
Outcome<> CheckReplayOptions(const LaunchOptions& o) {
    if (o.replay.empty()) return Outcome<>::Success({});
    // A clash is found by comparing with the default, so an option given with its default value
    // passes: --side escape and --rounds 1 are accepted beside --replay. The seed is an optional,
    // so even --seed 0 clashes.
    const std::pair<bool, const char*> clashes[] = {
        {!o.record.empty(), "--record"}, {!o.input.empty(), "--input"}, {o.autoplay, "--autoplay"},
        {o.stage != 0, "--stage"},       {o.seed.has_value(), "--seed"}, {o.rounds > 1, "--rounds"},
        {o.side != LaunchSide::Escape, "--side"}, {!o.screenshot.empty() || o.Recording(), "a capture"}, {o.creative, "--creative"},
    };
    // Only the first clash in table order is named, whichever came first on the command line.
    for (const auto& [clash, name] : clashes)
        if (clash) return Outcome<>::Failure(std::string("--replay and ") + name + " cannot be used together (the record says how the round is played)");
    return Outcome<>::Success({});
}

}  // namespace

// One string literal, so the pointer stays valid for the whole run. The limits and defaults in the
// text (86400, 16384, 10 seconds) are written out by hand and have to be changed together with the
// constants and with LaunchOptions.
const char* LaunchUsage() {
    return "usage: quillrun [options]\n"
           "  --headless            run without a window at a fixed frame time\n"
           "  --autoplay            let the bot steer the player\n"
           "  --rounds N            stop after N rounds (N stages in a row, each through its home screen\n"
           "                        and its result sequence)\n"
           "  --stage N             play stage N of the stage order on every round (default: the player's\n"
           "                        current stage, which each clear moves on), with the course gimmicks\n"
           "                        its season has brought by then\n"
           "  --side escape|chase   the player's side in the round (default: escape)\n"
           "  --scene InGame|Skin   the scene the boot opens (default: InGame)\n"
           "  --consent accept|decline  how the bot answers the consent popups of the boot\n"
           "                        (default: accept when the bot plays; headless without the bot,\n"
           "                        a popup that waits for a person stops the run with status 3)\n"
           "  --input FILE          steer the player from a script of '<seconds> <x> <y>' and\n"
           "                        '<seconds> release' lines (round time; see the README)\n"
           "  --record FILE         write each round's joystick input as an --input script with its stage,\n"
           "                        side, seed, per-frame digests and report (round n > 1: FILE-n); a\n"
           "                        window then steps the game at the fixed frame time\n"
           "  --replay FILE         play a recorded round again with its stage, side, seed and stick\n"
           "                        values, and compare: a difference exits with status 1 and names the\n"
           "                        first round frame where the player's position or state differs\n"
           "  --debug \"CMDS\"        debug-menu commands once the game is up, ';'-separated:\n"
           "                        coins=N keys=N stage=N next prev retry clear gameover sync\n"
           "                        env=NAME clock+hour clock-day ... (see debug/DebugActions.h)\n"
           "  --debug-menu          the debug menu over the game (keys 1-7, Space, R), opened at start\n"
           "  --seed S              seed of the engine random generator\n"
           "  --data-dir DIR        app-private folder (database, key file, prefs, logs)\n"
           "  --cdn-url URL         master data server\n"
           "  --cdn-dir DIR         packed master folder, served on loopback\n"
           "  --env NAME            master environment\n"
           "  --report FILE|-       append one JSON line per round to FILE, or write it to standard output\n"
           "  --screenshot FILE     boot off-screen, let the bot play, write the frame at --at to a PNG\n"
           "  --at SECONDS          game time of the screenshot, from the start of the scene InGame\n"
           "                        (above 0, at most 86400)\n"
           "  --record-video FILE   boot off-screen, let the bot play, record --record-seconds of the\n"
           "                        round as an MP4 at 30 frames a second, frame-exact (needs ffmpeg)\n"
           "  --record-frames DIR   the same as PNG frames frame_00001.png, ... (with or without a video)\n"
           "  --record-seconds S    game time recorded, from the start of the scene InGame (default 10)\n"
           "  --size WxH            window or render size (1 to 16384 each)\n"
           "  --config FILE         settings file\n"
           "  --creative            play the promotional recording scene \"Creative\" instead of the\n"
           "                        game (the bot steers the player headless, with --autoplay or\n"
           "                        while recording; --at and --record-seconds count from its start)\n"
           "  --control-doctor      in the recording scene the doctor follows the arrow keys\n"
           "  --help                this text\n";
}

// An option given twice keeps its last value, because each one simply overwrites its field. --help
// only sets a flag: reading goes on, and a later mistake still gives an error instead of the
// options.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args) {
    // The functions in both tables hold a reference to this object, so it has to be declared
    // before them and must not be moved from until the last of them has run.
    LaunchOptions o;
    using Flag = std::function<void()>;
    using Valued = std::function<bool(const std::string&)>;
    // Options that take no value. A new one belongs in exactly one of the tables, and this one is
    // searched first.
    const std::map<std::string, Flag> flags = {
        {"--headless", [&] { o.headless = true; }},
        {"--autoplay", [&] { o.autoplay = true; }},
        {"--help", [&] { o.help = true; }},
        {"--creative", [&] { o.creative = true; }},
        {"--control-doctor", [&] { o.controlDoctor = true; }},
        {"--debug-menu", [&] { o.debugMenu = true; }},
    };
    // Each function returns false to refuse its value. Several store the value before testing it,
    // which is fine because a refusal abandons the whole of `o`. The minimum of 1 for --rounds and
    // --stage keeps 0 free to mean that the option was not given.
    const std::map<std::string, Valued> valued = {
        {"--rounds", [&](const std::string& v) { return ParseInt(v, 1, o.rounds); }},
        {"--seed", [&](const std::string& v) {
             // Read apart from ParseInt because a seed may use the full unsigned range, far beyond
             // an int. For an unsigned type from_chars does not accept a minus sign, so "-1" is
             // refused and does not wrap round to a huge seed.
             unsigned long long seed = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
             if (ec != std::errc() || end != v.data() + v.size()) return false;
             o.seed = seed;
             return true;
         }},
        {"--stage", [&](const std::string& v) { return ParseInt(v, 1, o.stage); }},
        {"--scene", [&](const std::string& v) {
             o.scene = v;
             // The names must match exactly, including upper and lower case.
             return v == GlobalSceneName::InGame || v == GlobalSceneName::Skin;
         }},
        {"--side", [&](const std::string& v) {
             if (v == "escape") o.side = LaunchSide::Escape;
             else if (v == "chase") o.side = LaunchSide::Chase;
             else return false;
             return true;
         }},
        {"--consent", [&](const std::string& v) {
             // Unset cannot be asked for by name; it remains only when the option is left out.
             if (v == "accept") o.consent = LaunchConsent::Accept;
             else if (v == "decline") o.consent = LaunchConsent::Decline;
             else return false;
             return true;
         }},
        {"--input", [&](const std::string& v) { o.input = v; return !v.empty(); }},
        {"--record", [&](const std::string& v) { o.record = v; return !v.empty(); }},
        {"--replay", [&](const std::string& v) { o.replay = v; return !v.empty(); }},
        {"--debug", [&](const std::string& v) { o.debug = v; return !v.empty(); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--cdn-url", [&](const std::string& v) {
             o.cdnUrl = v;
             return IsHttpAddress(v);
         }},
        {"--cdn-dir", [&](const std::string& v) { o.cdnDir = v; return !v.empty(); }},
        {"--env", [&](const std::string& v) { o.env = v; return !v.empty(); }},
        {"--report", [&](const std::string& v) { o.report = v; return !v.empty(); }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
        {"--at", [&](const std::string& v) { return ParseSeconds(v, o.screenshotAt); }},
        {"--record-video", [&](const std::string& v) { o.recordVideo = v; return !v.empty(); }},
        {"--record-frames", [&](const std::string& v) { o.recordFrames = v; return !v.empty(); }},
        {"--record-seconds", [&](const std::string& v) { return ParseSeconds(v, o.recordSeconds) && o.recordSeconds > 0; }},
        {"--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); }},
        {"--config", [&](const std::string& v) { o.config = v; return !v.empty(); }},
    };

    // The index moves by one for a flag and by two for an option with a value. For "--stage 12
    // --headless" the first turn reads indices 0 and 1, and the next begins at 2.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Names are compared whole, so "--stage=12" is unknown. A flag never takes the next
        // argument: in "--headless 1" the 1 is looked up as an option and refused.
        if (const auto flag = flags.find(arg); flag != flags.end()) {
            flag->second();
            continue;
        }
        const auto option = valued.find(arg);
        if (option == valued.end()) {
            return LaunchParse::Failure("unknown option '" + arg + "'");
        }
        // Keeps the read of the next argument inside the list when the option is the last one.
        if (i + 1 >= args.size()) {
            return LaunchParse::Failure("option '" + arg + "' needs a value");
        }
        // Whatever follows is taken as the value, even when it looks like an option: "--report
        // --headless" names a report file "--headless" and leaves the headless flag unset.
        const std::string& value = args[++i];
        if (!option->second(value)) {
            return LaunchParse::Failure("bad value '" + value + "' for option '" + arg + "'");
        }
    }
    // From here on the checks concern combinations, which can be judged only when all arguments
    // have been read.
    if (!o.cdnUrl.empty() && !o.cdnDir.empty())
        return LaunchParse::Failure("--cdn-url and --cdn-dir cannot be used together");
    if (!o.input.empty() && o.autoplay)
        return LaunchParse::Failure("--input and --autoplay cannot be used together (the script or the bot steers)");
    if (const Outcome<> replay = CheckReplayOptions(o); !replay.ok()) return LaunchParse::Failure(replay.error);
    // QUILL_DEBUG_MENU is fixed when the program is built. Without the menu these options are an
    // error, so a run does not quietly go ahead without the commands it was given.
    if (!QUILL_DEBUG_MENU && (o.debugMenu || !o.debug.empty()))
        return LaunchParse::Failure("this build carries no debug menu (configured with QUILL_DEBUG_MENU=OFF)");
    // ParseSeconds never accepts 0, so a time of 0 here means that --at was missing. Recording
    // needs no such check because recordSeconds starts at 10.
    if (!o.screenshot.empty() && o.screenshotAt <= 0)
        return LaunchParse::Failure("--screenshot needs --at SECONDS greater than 0");
    if (!o.screenshot.empty() && (!o.recordVideo.empty() || !o.recordFrames.empty()))
        return LaunchParse::Failure("--screenshot and --record-video / --record-frames cannot be used together");
    // --scene InGame is let through because it names the default; of the two names the table
    // accepts, only Skin clashes.
    if (o.creative && !o.scene.empty() && o.scene != GlobalSceneName::InGame)
        return LaunchParse::Failure("--scene and --creative cannot be used together (the boot opens \"Creative\")");
    return LaunchParse::Success(std::move(o));
}

}  // namespace quill
