#pragma once
// DebugActions: what the debug menu's items do, in one place, so that the on-screen items, the
// keyboard and a script (`quillrun --debug "coins=250;stage=12"`, headless too) run the same
// code.
//
//   player    SetCoins / SetKeys / SetStage / MoveStage / Retry
//   round     FinishRound (Win or Lose, only while a round runs)
//   clock     SyncServerTime / AddToClock / UpdateTime / ClockLine
//   master    LoadMaster (stores the environment and reboots into "Loading")
//   script    RunScript: "name=value;name;..." commands, see the list in RunScript
//
// Decisions: a stage number from the menu is bounded to the stage-order table (1 .. the last
// row's Id), so "previous" on stage 1 stays on stage 1 and a typed 999 plays the last row; the
// chosen master environment takes effect on the reboot it triggers (the boot reads it once,
// then clears the flag); numbers that are not whole numbers are refused with a message.

#include <cstdint>
#include <optional>
#include <string>

#include "common/VelTimeUtil.h"
#include "platform/core/Outcome.h"
#include "round/InGameStateType.h"

namespace quill::DebugMenu {

enum class ClockUnit { Year, Month, Day, Hour, Minute, Second };

// ---- Player ---------------------------------------------------------------------------------
void SetCoins(int32_t n);                      // coins = n, saved
void SetKeys(int32_t n);                       // keys = n, saved
void SetStage(int32_t n);                      // bounded, saved, stage reset, load "InGame"
void MoveStage(int32_t delta);                 // +-1, bounded, saved, reload the active scene
void Retry();                                  // reload the active scene
int32_t BoundStage(int32_t n);                 // 1 .. the last stage-order row's Id

// ---- Round ----------------------------------------------------------------------------------
bool FinishRound(InGameStateType type);        // false when no round runs
// Shows a good comment ("good_comment_2") as soon as a round is past its countdown, so its look
// can be checked without waiting for a near miss (script command `comment`).
void PreviewComment();

// ---- Clock ----------------------------------------------------------------------------------
void SyncServerTime();                         // manual mode off, then the server-time request
VelDateTime AddToClock(ClockUnit unit, int amount);  // calendar arithmetic on the clock, then UpdateTime
void UpdateTime(VelDateTime t);                // manual mode with the offset that makes GetNow show t
std::string ClockLine();                       // "設定時刻: yyyy/MM/dd HH:mm:ss"
std::string FormatDateTime(VelDateTime t);     // "yyyy/MM/dd HH:mm:ss"
// Calendar arithmetic: months and years keep the day, clamped to the month's last day.
VelDateTime AddCalendar(VelDateTime t, ClockUnit unit, int amount);

// ---- Master ---------------------------------------------------------------------------------
void LoadMaster(const std::string& env);       // store env + force flag, reboot, load "Loading"
// The environment the boot takes: the debug choice once after LoadMaster (the flag is cleared),
// else `remote` (the remote configuration's).
std::string TakeMasterEnvForBoot(const std::string& remote);

// The text as a whole 32-bit number (an optional minus and digits only), or nothing: the number
// fields and the script's numbers read alike.
std::optional<int32_t> ParseWholeNumber(const std::string& text);

// ---- Script ---------------------------------------------------------------------------------
// Runs commands separated by ';': coins=N, keys=N, stage=N, next, prev, retry, clear, gameover,
// sync, comment, env=NAME, page=N (opens the N-th page as key N does), close (the oldest list, as Space
// does), and clock+UNIT / clock-UNIT
// (UNIT: year, month, day, hour, minute, second).
// Stops at the first command it cannot run and says which and why.
Outcome<> RunScript(const std::string& script);

}  // namespace quill::DebugMenu
