#pragma once
// GameProgram: the game as the `quillrun` program runs it. It holds what outlives every scene
// — the settings, the master-data source (the embedded loopback server for a packed folder),
// the player database and the master-data delivery behind the game manager, and how the
// services are linked to the SDK stand-ins — and builds the world from the scene "Loading".
//
//   preparing   Prepare: the delivery settings and the master source; false with Error()
//   the world   BuildWorld: the game's scenes registered and "Loading" loaded (window or not)
//   the loop    KeepRunning after each frame; ExitStatus at the end
//   headless    RunHeadless: its own world at 1/30 s frames until the boot is blocked or fails,
//               the app quits, `--rounds N` rounds have ended, or (--creative) the recording
//               scene's last shot is over
//
// Exit statuses: 0 normal end; 2 a boot failure or a round that cannot be played as asked
// (`--stage` past the table; one line on stderr); 3 a blocking popup
// (offline, forced update), whose title and text go to stderr without a window.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "app/LoadingPresenter.h"
#include "platform/core/SceneObject.h"

namespace quill {

class AppWindow;
struct InputScript;
class World;

class GameProgram {
public:
    static constexpr double kLongestBootSeconds = 120;   // wall time a boot may take headless
    static constexpr double kLongestRoundSeconds = 600;  // game time a round may take headless

    explicit GameProgram(LaunchOptions options);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // `packedMasterDir`: the packed master folder served when no address or folder is given.
    bool Prepare(const std::filesystem::path& packedMasterDir);
    const std::string& Error() const { return error_; }
    const std::string& MasterBaseUrl() const;            // after Prepare

    // Registers the game's scenes in the current world and loads "Loading". `window` (may be
    // null) is what the start-up settings ask of the desktop window.
    void BuildWorld(AppWindow* window = nullptr);
    // After each frame: false once the program should end.
    bool KeepRunning() const;
    int ExitStatus() const;
    int RunHeadless();
    // The background step of a closing window (player data saved, reminders scheduled); the
    // headless run ends through it too.
    void EnterBackground();

    const BootStatus& Status() const { return status_; }
    // Why the round could not be played as the options ask ("" while it can).
    const std::string& RoundError() const { return roundError_; }
    int RoundsEnded() const { return roundsEnded_; }    // rounds whose report came in
    bool CreativeEnded() const { return creativeEnded_; }  // the recording scene's last shot is over

private:
    struct Parts;
    void WriteReport(const std::string& line);   // --report: a file, "-" (headless default) or none
    bool BotPlays() const;                       // the autoplay bot steers the player
    void AddConsentBot(SceneObject& managerObject);  // answers the boot's consent popups (--consent)

    void RunDebugScriptOnceUp(World& world);
    void CarryDebugMenu(World& world);

    LaunchOptions options_;
    std::unique_ptr<Parts> parts_;
    BootStatus status_;
    std::string error_;
    std::string roundError_;
    std::shared_ptr<const InputScript> script_;   // --input, read by Prepare
    int roundsEnded_ = 0;
    bool creativeEnded_ = false;
    std::ofstream report_;
};

}  // namespace quill
