#pragma once
// The options of the `quillrun` program, parsed from the command line.

#include <optional>
#include <string>
#include <vector>
#include "platform/core/Outcome.h"

namespace quill {

// The player's side in the round (--side).
enum class LaunchSide { Escape, Chase };
// How the bot answers the consent popups of the boot (--consent); Unset: accept when the bot
// plays, else nobody answers (a headless run then stops at the popup with status 3).
enum class LaunchConsent { Unset, Accept, Decline };

struct LaunchOptions {
    bool headless = false;             // --headless: no window, fixed frame time
    bool autoplay = false;             // --autoplay: the bot steers the player
    int rounds = 0;                    // --rounds N: stop after N rounds (0: no limit)
    std::optional<unsigned long long> seed;  // --seed S: engine random seed
    int stage = 0;                     // --stage N: the stage number played (0: the player's own)
    LaunchSide side = LaunchSide::Escape;  // --side escape|chase
    std::string scene;                 // --scene NAME: the scene opened after the boot (InGame, Skin)
    LaunchConsent consent = LaunchConsent::Unset;  // --consent accept|decline
    std::string input;                 // --input FILE: scripted joystick input instead of the bot
    std::string debug;                 // --debug "coins=250;stage=12": debug-menu commands after boot
    bool debugMenu = false;            // --debug-menu: the menu over InGame and Skin, opened at start
    std::string dataDir;               // --data-dir DIR: app-private folder
    std::string cdnUrl;                // --cdn-url URL: master data server
    std::string cdnDir;                // --cdn-dir DIR: packed folder served on loopback
    std::string env;                   // --env NAME: master environment
    std::string report;                // --report FILE|-: round report lines
    std::string screenshot;            // --screenshot FILE: PNG written at --at seconds
    double screenshotAt = 0.0;         // --at SECONDS: game time of the screenshot (0 < s <= a day)
    std::string recordVideo;           // --record-video FILE: the run as an MP4 (ffmpeg)
    std::string recordFrames;          // --record-frames DIR: the run as numbered PNG frames
    double recordSeconds = 10.0;       // --record-seconds S: game time recorded
    int width = 0;                     // --size WxH: window or render size (1..16384 each)
    int height = 0;
    std::string config;                // --config FILE: settings file (SDK stand-ins, delivery)
    bool creative = false;             // --creative: the recording scene "Creative" instead of the game
    bool controlDoctor = false;        // --control-doctor: the doctor follows the gamepad's sticks
    bool help = false;                 // --help

    bool Recording() const { return !recordVideo.empty() || !recordFrames.empty(); }
};

// The command line, read: the options, or the error naming the option and its bad value.
using LaunchParse = Outcome<LaunchOptions>;

// Parses argv[1..]; an unknown option or a bad value gives an error text naming it.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);

// The usage text printed by --help and after an error.
const char* LaunchUsage();

}  // namespace quill
