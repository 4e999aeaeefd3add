#pragma once
// The pages of the debug menu, in the main list's order (keys 1 to 7 open them):
//
//   PlayerMenu       "プレイヤー情報"  stage -1 / retry / stage +1, coins, keys, stage, crash
//   AdMenu           "広告"            banners, an interstitial, a rewarded video, ad debug mode
//   InGameMenu       "インゲーム"      clear / game over of the running round
//   CrashReportMenu  "Crashlytics"     a test crash (an abort the crash reporter records)
//   MasterDataMenu   "マスタ"          the environment and version, one reload per environment
//   TimeMenu         "時刻設定"        the clock line, the server sync, the manual page
//   ManualTimeMenu   "時刻設定"        plus / minus for year ... second (opened from TimeMenu)
//
// What the items do lives in DebugActions; a page only lays its list out. The clock line and
// the manual page's labels are rebuilt every frame by the small components below.

#include "debug/DebugActions.h"
#include "debug/Menu.h"

namespace quill::DebugMenu {

class DebugItem;

class PlayerMenu final : public Menu {
    QUILL_COMPONENT(PlayerMenu)
public:
    PlayerMenu() { Title = "プレイヤー情報"; }
    void Show() override;
};

class AdMenu final : public Menu {
    QUILL_COMPONENT(AdMenu)
public:
    AdMenu() { Title = "広告"; }
    void Show() override;
};

class InGameMenu final : public Menu {
    QUILL_COMPONENT(InGameMenu)
public:
    InGameMenu() { Title = "インゲーム"; }
    void Show() override;
};

class CrashReportMenu final : public Menu {
    QUILL_COMPONENT(CrashReportMenu)
public:
    CrashReportMenu();  // titled with the crash reporter's product name
    void Show() override;
};

class MasterDataMenu final : public Menu {
    QUILL_COMPONENT(MasterDataMenu)
public:
    MasterDataMenu() { Title = "マスタ"; }
    void Show() override;
};

class ManualTimeMenu final : public Menu {
    QUILL_COMPONENT(ManualTimeMenu)
public:
    ManualTimeMenu() { Title = "時刻設定"; }
    void Show() override;
};

class TimeMenu final : public Menu {
    QUILL_COMPONENT(TimeMenu)
public:
    TimeMenu() { Title = "時刻設定"; }
    void Show() override;
    void RemapReferences(const RefMap& map) override;

    Ref<ManualTimeMenu> manualTimeMenu_;
};

// Rebuilds the time page's clock line every frame: green in manual mode, white otherwise.
class DebugClockLine final : public Component {
    QUILL_COMPONENT(DebugClockLine)
public:
    void Update() override;
};

// Rebuilds one manual-time label every frame with that field of the clock, in white.
class DebugClockField final : public Component {
    QUILL_COMPONENT(DebugClockField)
public:
    void Update() override;
    ClockUnit unit = ClockUnit::Hour;
};

// The label of a manual-time item: "時: 13" and so on.
std::string ClockFieldLabel(ClockUnit unit, VelDateTime t);

}  // namespace quill::DebugMenu
