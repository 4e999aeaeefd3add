/*
 * Lays out the debug menu's pages and keeps the clock labels current. Each Show asks CreateList
 * for a fresh list, gives up if there is none, and adds rows whose callbacks lead to DebugActions,
 * the ad service, DebugService or the crash reporter. Values put into a title are read when the
 * page opens; the clock rows are the exception, as a small component attached to the row rewrites
 * the title each frame. TimeMenu leads on to ManualTimeMenu, passing its root along first.
 */
#include "debug/DebugPages.h"

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "common/Service.h"
#include "debug/DebugItems.h"
#include "debug/DebugListView.h"
#include "platform/ui/Button.h"
#include "debug/DebugService.h"
#include "master/VelDataManagerModel.h"
#include "monetization/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/CrashReporter.h"
#include "services/PlayerService.h"

namespace quill::DebugMenu {
namespace {

using namespace std::chrono;

// The master page adds one reload button per entry, in this order.
const char* const kEnvironments[] = {
    GlobalMasterEnv::Dev,   GlobalMasterEnv::TestA, GlobalMasterEnv::TestB, GlobalMasterEnv::TestC,
    GlobalMasterEnv::TestD, GlobalMasterEnv::TestE, GlobalMasterEnv::TestF, GlobalMasterEnv::TestG,
    GlobalMasterEnv::TestH, GlobalMasterEnv::TestI, GlobalMasterEnv::TestJ, GlobalMasterEnv::TestK,
    GlobalMasterEnv::Stg,   GlobalMasterEnv::Prd};

// Sets both the row order of the manual time page and the prefix ClockFieldLabel looks up, so a
// new ClockUnit needs an entry here as well as a case in the switch.
const std::pair<ClockUnit, const char*> kFields[] = {
    {ClockUnit::Year, "年: "},   {ClockUnit::Month, "月: "},  {ClockUnit::Day, "日: "},
    {ClockUnit::Hour, "時: "},   {ClockUnit::Minute, "分: "}, {ClockUnit::Second, "秒: "}};

VelDateTime ClockNow() { return VelTimeUtil::GetDateTime(VelTimeUtil::GetNow()); }

}  // namespace

std::string ClockFieldLabel(ClockUnit unit, VelDateTime t) {
    // Splits the time at midnight: the date fields come from the floored day, the clock fields
    // from the remainder. 13:04:09 gives "時: 13", "分: 4" and "秒: 9", without padding.
    const local_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
    long value = 0;
    switch (unit) {
    case ClockUnit::Year: value = static_cast<int>(date.year()); break;
    case ClockUnit::Month: value = static_cast<unsigned>(date.month()); break;
    case ClockUnit::Day: value = static_cast<unsigned>(date.day()); break;
    case ClockUnit::Hour: value = time.hours().count(); break;
    case ClockUnit::Minute: value = time.minutes().count(); break;
    case ClockUnit::Second: value = static_cast<long>(time.seconds().count()); break;
    }
    for (const auto& [field, label] : kFields)
        if (field == unit) return label + std::to_string(value);
    // Reached only for a unit without an entry in kFields; the number is then returned without a
    // label.
    return std::to_string(value);
}

void PlayerMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    view->AddItem("前のステージに移動", [] { MoveStage(-1); });
    view->AddItem("リトライ", [] { Retry(); });
    view->AddItem("次のステージに移動", [] { MoveStage(1); });
    view->AddNumber("所持コイン数の変更", [](int32_t n) { SetCoins(n); });
    view->AddNumber("鍵の所持数を変更", [](int32_t n) { SetKeys(n); });
    view->AddNumber("現在のステージの変更", [](int32_t n) { SetStage(n); });
    view->AddItem("アプリをクラッシュする", [] { CrashReporter::Crash(CrashKind::AccessViolation); });
}

void AdMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    view->AddToggle("ヘッダーバナーの表示・非表示", [](bool) {}, true);  // no header banner in this game
    view->AddToggle("フッターバナーを表示・非表示", [](bool on) {
        if (on) Service::Ad().ShowRectangleBanner();
        else Service::Ad().HideBannerBottom();
    }, true);
    // The callbacks do nothing: the item only shows the ad, and no game step follows from its
    // result.
    view->AddItem("インステ広告を表示する", [] { Service::Ad().ShowFullScreenAd([] {}, [] {}, nullptr); });
    view->AddItem("動画リワード広告を表示する", [] { Service::Ad().ShowRewardVideoAd([] {}); });
    // Starts from the stored mode, so reopening the page shows the current setting and a press
    // passes on its opposite.
    view->AddToggle("広告のデバックモード(表示しない)", [](bool on) { DebugService::SetDebugRemoveAdMode(on); },
                    DebugService::IsDebugRemoveAdMode());
}

void InGameMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    // FinishRound's result is dropped: with no round running the press has no effect on the game,
    // and the list closes all the same.
    view->AddItem("クリア", [] { FinishRound(InGameStateType::Win); });
    view->AddItem("ゲームオーバー", [] { FinishRound(InGameStateType::Lose); });
}

CrashReportMenu::CrashReportMenu() { Title = CrashReporter::ProductName; }

void CrashReportMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    view->AddItem("テストクラッシュを送信する", [] { CrashReporter::Crash(CrashKind::Abort); });
}

void MasterDataMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    view->AddLine("マスタ環境: " + Service::Player().MasterEnv());
    view->AddLine("マスタバージョン: " + std::to_string(Service::Player().GameVersion()));
    // Each listener keeps its own copy of the name, which LoadMaster stores before rebooting.
    for (const char* env : kEnvironments)
        view->AddItem(std::string(env) + "マスタを読み込む", [name = std::string(env)] { LoadMaster(name); });
}

void TimeMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    // The updater must sit on the same object as the item, since its Update looks the DebugItem up
    // through its owner.
    if (DebugItem* line = view->AddLine(ClockLine())) line->Owner()->AddComponent<DebugClockLine>();
    view->AddItem("サーバー時刻と同期", [] { SyncServerTime(); });
    // Captures the page and the root as Refs, not this, and looks them up when pressed. SetRoot
    // has to come before Show, which creates the list.
    view->AddMenu("手動設定", [page = manualTimeMenu_, root = Root] {
        ManualTimeMenu* manual = page.Get();
        if (manual == nullptr) return;
        manual->SetRoot(root.Get());
        manual->Show();
    });
}

void TimeMenu::RemapReferences(const RefMap& map) {
    Menu::RemapReferences(map);
    map.Remap(manualTimeMenu_);
}

void ManualTimeMenu::Show() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    // Read once and shared by the six rows, while their labels keep running. If the page opened at
    // 13:04:09, plus on the hour sets 14:04:09 even when pressed 20 seconds later.
    const VelDateTime t = ClockNow();
    for (const auto& [unit, label] : kFields) {
        DebugItem* item = view->AddChangeValue(ClockFieldLabel(unit, t), [unit = unit, t](bool plus) {
            UpdateTime(AddCalendar(t, unit, plus ? 1 : -1));  // on the time the page opened with
        });
        if (item != nullptr) item->Owner()->AddComponent<DebugClockField>()->unit = unit;
    }
}

// Sets the colour along with the text on each frame, so the line changes colour as soon as manual
// mode is switched.
void DebugClockLine::Update() {
    if (auto* item = Owner()->GetComponent<DebugItem>())
        item->SetTitle(ClockLine(), DebugService::IsManualDateTime() ? ColorEnum::Green : ColorEnum::White);
}

// unit defaults to Hour, so whoever adds this component must set it, as ManualTimeMenu::Show does
// right after AddComponent.
void DebugClockField::Update() {
    if (auto* item = Owner()->GetComponent<DebugItem>()) item->SetTitle(ClockFieldLabel(unit, ClockNow()));
}

}  // namespace quill::DebugMenu
