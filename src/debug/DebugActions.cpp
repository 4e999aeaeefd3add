/*
 * Carries out debug actions on the player, stage, round, clock and master data, called directly or
 * from a text script. RunScript cuts the script at semicolons and hands each command to
 * RunCommand, which calls the same functions and returns an error text, empty on success. Stage
 * and master changes are stored in shared services first and followed by a scene load, while clock
 * changes go to DebugService as an offset.
 */
#include "debug/DebugActions.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "app/VelGameManager.h"
#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "debug/DebugPresenter.h"
#include "debug/DebugService.h"
#include "master/ServerTimeSync.h"
#include "platform/core/World.h"
#include "round/InGameInstance.h"
#include "round/InGamePresenter.h"
#include "master/WordService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace quill::DebugMenu {
namespace {

using namespace std::chrono;

void LoadScene(const std::string& name) { World::Current().LoadScene(name); }

std::optional<ClockUnit> UnitNamed(const std::string& name) {
    static const std::map<std::string, ClockUnit> units{
        {"year", ClockUnit::Year},     {"month", ClockUnit::Month},   {"day", ClockUnit::Day},
        {"hour", ClockUnit::Hour},     {"minute", ClockUnit::Minute}, {"second", ClockUnit::Second}};
    const auto it = units.find(name);
    return it == units.end() ? std::nullopt : std::optional<ClockUnit>(it->second);
}

// One command of a script; the error text when it cannot run.
std::string RunCommand(const std::string& command) {
    // Splits at the first '=': "coins=50" gives coins and 50. Without one, the whole command is
    // the name and the value is empty.
    const size_t eq = command.find('=');
    const std::string name = command.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : command.substr(eq + 1);
    using Numbered = std::function<void(int32_t)>;
    static const std::map<std::string, Numbered> numbered{
        {"coins", SetCoins}, {"keys", SetKeys}, {"stage", SetStage}};
    if (const auto it = numbered.find(name); it != numbered.end()) {
        const std::optional<int32_t> n = ParseWholeNumber(value);
        if (!n) return "\"" + value + "\" is not a whole number";
        it->second(*n);
        return {};
    }
    if (name == "page") {
        const std::optional<int32_t> n = ParseWholeNumber(value);
        if (!n) return "\"" + value + "\" is not a whole number";
        DebugPresenter* menu = DebugPresenter::I();
        if (menu == nullptr) return "the debug menu is not in this scene (start with --debug-menu)";
        // Scripts count pages from 1 and OpenPage from 0, so page=1 opens index 0.
        if (!menu->OpenPage(*n - 1)) return "no page " + value + ", or a list is open";
        return {};
    }
    if (name == "env") {
        if (value.empty()) return "no environment named";
        LoadMaster(value);
        return {};
    }
    // Commands with a value have returned by now. The name is not looked at yet, so "clock+day=2"
    // and an unknown name with a value both get this error.
    if (!value.empty()) return "takes no value";
    if (name == "next") MoveStage(1);
    else if (name == "prev") MoveStage(-1);
    else if (name == "retry") Retry();
    else if (name == "sync") SyncServerTime();
    else if (name == "comment") PreviewComment();
    else if (name == "close") {
        DebugPresenter* menu = DebugPresenter::I();
        if (menu == nullptr || !menu->CloseOldestList()) return "no list is open";
    }
    else if (name == "clear" || name == "gameover") {
        if (!FinishRound(name == "clear" ? InGameStateType::Win : InGameStateType::Lose)) return "no round is running";
    } else if (name.rfind("clock", 0) == 0 && name.size() > 6 && (name[5] == '+' || name[5] == '-')) {
        // The length test ensures that a unit follows the sign, so a bare "clock+" is an unknown
        // command. "clock-hour" has its sign at index 5 and its unit from index 6.
        const std::optional<ClockUnit> unit = UnitNamed(name.substr(6));
        if (!unit) return "unknown clock unit \"" + name.substr(6) + "\"";
        AddToClock(*unit, name[5] == '+' ? 1 : -1);
    } else {
        return "unknown command";
    }
    return {};
}

}  // namespace

// The whole text must be one int32_t: from_chars stops at the first character it cannot use, so
// "12a" is refused, as are a leading space or plus sign and a value out of range.
std::optional<int32_t> ParseWholeNumber(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// ---- Player -----------------------------------------------------------------------------------

void SetCoins(int32_t n) { Service::Player().SetCoin(n); }

void SetKeys(int32_t n) { Service::Player().SetKey(n); }

// The rows may come in any order: with a highest Id of 40, 57 becomes 40 and 0 becomes 1. Starting
// last at 1 keeps the clamp's bounds valid when there are no rows.
int32_t BoundStage(int32_t n) {
    const std::vector<StageOrderEntity>& rows = Service::Stage().StageOrderRows();
    int32_t last = 1;
    for (const StageOrderEntity& row : rows) last = std::max(last, row.Id);
    return std::clamp(n, 1, last);
}

void SetStage(int32_t n) {
    Service::Player().SetCurrentStageNum(BoundStage(n));
    Service::Stage().ResetNowStage();
    LoadScene(GlobalSceneName::InGame);
}

void MoveStage(int32_t delta) {
    // Added in 64 bits, so a stage near the int32_t limit cannot overflow; the sum is cut back to
    // that range before BoundStage takes it.
    const int64_t wanted = static_cast<int64_t>(Service::Player().CurrentStageNum()) + delta;
    Service::Player().SetCurrentStageNum(BoundStage(static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX))));
    Service::Stage().ResetNowStage();
    Retry();
}

void Retry() { LoadScene(World::Current().ActiveScene()); }

// ---- Round ------------------------------------------------------------------------------------

bool FinishRound(InGameStateType type) {
    InGamePresenter* round = InGameInstance::Presenter();
    if (round == nullptr || !round->Model || !round->Model->IsPlaying()) return false;
    round->DebugFinishAction(type);
    return true;
}

void PreviewComment() {
    // Shared because the hook outlives this call and must remember across frames that the comment
    // was shown. The round is looked up on each run, so the request can be made before play
    // starts.
    auto shown = std::make_shared<bool>(false);
    World::Current().AddHook(FramePhase::Update, 0, [shown] {
        InGamePresenter* round = InGameInstance::Presenter();
        if (*shown || round == nullptr || !round->Model || !round->Model->IsPlaying() || round->Model->Readying.Value())
            return;
        *shown = true;
        round->ShowComment(Service::Word().GetWord("good_comment_2"));
    });
}

// ---- Clock ------------------------------------------------------------------------------------

void SyncServerTime() {
    DebugService::SetManualDateTime(false, 0);
    ServerTimeSync::GetServerTimeAsync(nullptr, nullptr);
}

// Months and years vary in length, so they go through the calendar with the time of day kept: 30
// November 2023 10:00 plus 3 months gives 30 February 2024, which does not exist and becomes 29
// February 10:00.
VelDateTime AddCalendar(VelDateTime t, ClockUnit unit, int amount) {
    switch (unit) {
    case ClockUnit::Second: return t + seconds(amount);
    case ClockUnit::Minute: return t + minutes(amount);
    case ClockUnit::Hour: return t + hours(amount);
    case ClockUnit::Day: return t + days(amount);
    case ClockUnit::Month:
    case ClockUnit::Year: break;
    }
    const local_days day = floor<days>(t);
    const auto timeOfDay = t - day;
    year_month_day date{day};
    date = unit == ClockUnit::Month ? date + months(amount) : date + years(amount);
    if (!date.ok()) date = date.year() / date.month() / last;  // 31 January + 1 month: 28/29 February
    return local_days{date} + timeOfDay;
}

// Zeroes the offset first so that GetNow is read without an earlier shift; the second call then
// stores the difference, for example 600 when t is 1600 and now is 1000.
void UpdateTime(VelDateTime t) {
    DebugService::SetManualDateTime(true, 0);
    DebugService::SetManualDateTime(true, VelTimeUtil::GetUnixTime(t) - VelTimeUtil::GetNow());
}

VelDateTime AddToClock(ClockUnit unit, int amount) {
    const VelDateTime t = AddCalendar(VelTimeUtil::GetDateTime(VelTimeUtil::GetNow()), unit, amount);
    UpdateTime(t);
    return t;
}

std::string FormatDateTime(VelDateTime t) {
    // Rounding down, not towards zero, keeps the time of day non-negative for dates before 1970.
    const local_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string ClockLine() { return "設定時刻: " + FormatDateTime(VelTimeUtil::GetDateTime(VelTimeUtil::GetNow())); }

// ---- Master -----------------------------------------------------------------------------------

void LoadMaster(const std::string& env) {
    // Both settings must be in place before the reload, since TakeMasterEnvForBoot reads them.
    DebugService::SetMasterEnv(env);
    DebugService::SetForceUpdateMaster(true);
    if (VelGameManager* manager = VelGameManager::I()) manager->Reboot();
    LoadScene(GlobalSceneName::Loading);
}

std::string TakeMasterEnvForBoot(const std::string& remote) {
    if (!DebugService::IsForceUpdateMaster()) return remote;
    // Cleared on use, so the chosen environment replaces remote once; later calls return remote
    // until LoadMaster sets the flag again.
    DebugService::SetForceUpdateMaster(false);
    return DebugService::MasterEnv();
}

// ---- Script -----------------------------------------------------------------------------------

Outcome<> RunScript(const std::string& script) {
    // Runs commands from left to right and stops at the first error; what earlier ones did stays
    // done. Empty commands are skipped, so an empty script or a final semicolon is no error.
    size_t start = 0;
    while (start <= script.size()) {
        const size_t end = std::min(script.find(';', start), script.size());
        const std::string command = script.substr(start, end - start);
        start = end + 1;
        if (command.empty()) continue;
        const std::string error = RunCommand(command);
        if (!error.empty()) return Outcome<>::Failure("--debug \"" + command + "\": " + error);
    }
    return Outcome<>::Success(Done{});
}

}  // namespace quill::DebugMenu
