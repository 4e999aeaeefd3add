/*
 * Runs the half-time popup and builds its default look. A break can end in two ways, a reward in
 * one of the panels or the next button, and both meet in Resume. They share two flags: leaving_
 * shuts out late rewards as soon as the next button is pressed, and resumed_ lets the round
 * restart once per break. Init clears both flags, so it has to run for each new break.
 */
#include "screens/ingame/HalfTimePopup.h"

#include <charconv>

#include "common/Service.h"
#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "round/InGameInstance.h"
#include "round/InGamePresenter.h"
#include "round/RoundCameras.h"
#include "screens/UiBuild.h"
#include "screens/gimmick/GimmickIcons.h"
#include "screens/ingame/HalfGimmickPanel.h"
#include "screens/ingame/InGamePopups.h"
#include "services/GimmickService.h"
#include "round/CharacterPresenter.h"
#include "world/CharacterSpawner.h"

namespace quill {
namespace {

// Strips spaces and tabs at both ends only. A blank text gives an empty string, which IdOr then
// turns into its fallback.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The whole trimmed part must be a number: " 12 " gives 12, while "12a" stops the parse before the
// end and gives the fallback. An empty part or a number too large for int32_t does the same.
int32_t IdOr(const std::string& part, int32_t fallback) {
    const std::string text = Trimmed(part);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
    return value;
}

}  // namespace

// For "7, 9,4" the parts are "7" and " 9", so the result is {7, 9} and the 4 is ignored. "5" gives
// {5, 2} and an empty string gives {1, 2}.
std::pair<int32_t, int32_t> HalfTimeGimmickIds(const std::string& ids) {
    const size_t comma = ids.find(',');
    const std::string first = ids.substr(0, comma);
    std::string second;
    // Without a second comma, find returns npos and the length stays huge; substr cuts it to the
    // rest of the string.
    if (comma != std::string::npos) second = ids.substr(comma + 1, ids.find(',', comma + 1) - comma - 1);
    return {IdOr(first, 1), IdOr(second, 2)};
}

void HalfTimePopup::Init() {
    resumed_ = false;
    leaving_ = false;
    if (Button* next = nextBtn_.Get()) {
        next->OnClick().RemoveAllListeners();
        const Ref<HalfTimePopup> self(this);
        next->OnClick().AddListener([self] {
            if (HalfTimePopup* popup = self.Get()) popup->GoOnWithoutGimmick();
        });
    }
    SetGimmickUI();
}

void HalfTimePopup::SetGimmickUI() {
    const InGameModel* model = InGameInstance::Model();
    // Without a running model or a stage order the list is empty, so the panels get gimmicks 1 and
    // 2.
    const std::string ids = model != nullptr && model->StageOrderEntity ? model->StageOrderEntity->HalfTimeGimmickIds : "";
    const auto [left, right] = HalfTimeGimmickIds(ids);
    const Ref<HalfTimePopup> self(this);
    // Both panels share this action. It tests leaving_ as well as resumed_, because a reward may
    // arrive while the next button's interstitial is still up and the round has not resumed yet.
    const auto resume = [self] {
        HalfTimePopup* popup = self.Get();
        return popup != nullptr && !popup->leaving_ && popup->Resume();
    };
    const GimmickService& gimmicks = Service::Gimmick();
    if (HalfGimmickPanel* panel = leftGimmickPanel_.Get()) panel->Init(gimmicks.GetHalfTimeGimmickEntity(left), resume);
    if (HalfGimmickPanel* panel = rightGimmickPanel_.Get()) panel->Init(gimmicks.GetHalfTimeGimmickEntity(right), resume);
}

void HalfTimePopup::GoOnWithoutGimmick() {
    if (leaving_ || resumed_) return;
    // Set before the ad is asked for, so a second press cannot start another one. The callback
    // below calls Resume directly, since the panels' action would now refuse.
    leaving_ = true;
    const Ref<HalfTimePopup> self(this);
    const auto resume = [self] {
        if (HalfTimePopup* popup = self.Get()) popup->Resume();
    };
    if (TruncateParam(Service::Param().GetParam("show_ad_before_halftime")) == 0) {
        ShowRoundPopupInterstitial(InterstitialType::HalfTime, resume);
        return;
    }
    resume();
}

bool HalfTimePopup::Resume() {
    if (resumed_) return false;
    // Set before the work below, so a call made in the course of it returns false and no second
    // chaser is created.
    resumed_ = true;
    Owner()->SetActive(false);
    RoundCameras::SetActive(RoundCamera::HalfTime, false);
    RoundCameras::SetActive(RoundCamera::GimmickPanel, false);
    if (InGamePresenter* presenter = InGameInstance::Presenter()) presenter->SetHalfTime(false);
    if (CharacterSpawner* spawner = CharacterSpawner::I()) spawner->CreateNpcChaserOnHalfTime();
    return true;
}

void HalfTimePopup::RemapReferences(const RefMap& map) {
    // Each Ref field of the class is passed to the map; a Ref added to the header needs a line
    // here too.
    map.Remap(nextBtn_);
    map.Remap(leftGimmickPanel_);
    map.Remap(rightGimmickPanel_);
}

// ---- The default look -----------------------------------------------------------------------

namespace {

constexpr Color kDim{0, 0, 0, 0.45f};
constexpr Color kWindow{0.97f, 0.97f, 0.95f, 1};
constexpr Color kPanel{0.9f, 0.93f, 0.98f, 1};
constexpr Color kVideo{0.98f, 0.55f, 0.15f, 1};
constexpr Color kNext{0.55f, 0.56f, 0.6f, 1};

// `x` places the panel within the window: at -140 and 140 the centres are 280 apart, so two panels
// 250 wide leave a gap of 30. The texts start empty and the button has no listener until
// HalfGimmickPanel::Init.
HalfGimmickPanel* BuildPanel(SceneObject& window, const std::string& name, float x) {
    SceneObject* panel = UiBuild::AddPanel(window, name, {250, 400}, {x, -15}, kPanel);
    auto* offer = panel->AddComponent<HalfGimmickPanel>();
    AddGimmickIcons(*panel, {120, 120}, {0, 110});
    offer->gimmickNameText_ = UiBuild::AddLabel(*panel, "GimmickName", "", {230, 50}, {0, 20}, 30);
    offer->gimmickNameText_->SetBold(true);
    Text* desc = UiBuild::AddLabel(*panel, "GimmickDesc", "", {220, 110}, {0, -65}, 20);
    desc->SetWrap(true);
    offer->gimmickDescText_ = desc;
    offer->unlockBtn_ = UiBuild::AddButton(*panel, "UnlockBtn", "Watch video", {200, 70}, {0, -165}, kVideo).button;
    return offer;
}

}  // namespace

Ref<HalfTimePopup> BuildHalfTimePopup(SceneObject& canvas) {
    SceneObject* root = UiBuild::AddStretched(canvas, "HalfTimePopup")->Owner();
    UiBuild::AddImage(*root, kDim);
    SceneObject* window = UiBuild::AddPanel(*root, "Window", {580, 680}, {0, 20}, kWindow);
    UiBuild::AddLabel(*window, "Title", "HALF TIME", {540, 60}, {0, 285}, 44)->SetBold(true);
    UiBuild::AddLabel(*window, "Subtitle", "Add a gimmick to the course!", {540, 40}, {0, 235}, 26);
    auto* popup = root->AddComponent<HalfTimePopup>();
    popup->leftGimmickPanel_ = BuildPanel(*window, "LeftGimmickPanel", -140);
    popup->rightGimmickPanel_ = BuildPanel(*window, "RightGimmickPanel", 140);
    popup->nextBtn_ = UiBuild::AddButton(*window, "NextBtn", "No thanks", {240, 70}, {0, -285}, kNext).button;
    // InGamePopups::ShowHalfTimeBreak turns the root on and then calls Init, which attaches the
    // listeners and fills the panels.
    root->SetActive(false);
    return popup;
}

}  // namespace quill
