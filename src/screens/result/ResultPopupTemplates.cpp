/*
 * Builds the two result popups as object trees in code and registers them under the flow's
 * resource paths. One function template lays out both; they differ in name, title text and colour,
 * leave label, and the member that receives the leave button. The helpers create the coin lines
 * and the roulette and store references to the parts in the popup component, which works through
 * those references. The objects of both layouts share one window and overlap there, so one set has
 * to be hidden before the popup is seen.
 */
#include "screens/result/ResultPopupTemplates.h"

#include <string>

#include "platform/ui/CanvasGroup.h"
#include "screens/PopupTemplates.h"
#include "screens/result/ClearPopup.h"
#include "screens/result/GameOverPopup.h"

namespace quill {
namespace {

using namespace UiBuild::Palette;
constexpr Color kHighlight{1, 1, 1, 0.45f};

constexpr float kWheel = 440;                    // the roulette's diameter
// This is the bottom edge of the roulette's rect, which is kWheel / 2 = 220 high, so it has to
// stay at minus a quarter of kWheel.
constexpr float kWheelBottom = -110;             // the half circle's centre inside the roulette

// A coin icon and an amount beside it.
Text* AddCoinLine(SceneObject& parent, const std::string& name, Vector2 position, float size) {
    // Heights and the icon follow the text size, widths and offsets do not: at size 64 the group
    // is 89.6 high and the icon 76.8 wide, while the label always ends at 60 + 150 = 210, the
    // group's right edge.
    SceneObject* group = UiBuild::AddRect(parent, name, {420, size * 1.4f}, position)->Owner();
    UiBuild::AddIconImage(*group, "CoinIcon", {size * 1.2f, size * 1.2f}, {-110, 0}, UiBuild::kCoinIcon, Gold);
    Text* amount = UiBuild::AddLabel(*group, "Coin", "+0", {300, size * 1.4f}, {60, 0}, size);
    amount->SetBold(true);
    amount->SetColor(Ink);
    return amount;
}

// A radially filled disc that shows one band of the half circle, with its highlight "On".
void AddRateCell(SceneObject& roulette, CoinResultPopup& popup) {
    // The fill starts at the left and runs clockwise over the top, so the upper half circle is the
    // first half of the fill: a band of 20 percent of the half circle is a fill amount of 0.1. The
    // highlight below uses the same fill settings, or it would not cover the same band.
    Image* cell = UiBuild::AddDisc(roulette, "RateCell", {kWheel, kWheel}, {0, kWheelBottom}, {1, 1, 1, 1});
    cell->SetType(ImageType::Filled);
    cell->SetFillMethod(FillMethod::Radial360);
    cell->SetFillOrigin(FillOrigin::RadialLeft);
    cell->SetFillClockwise(true);
    Image* on = UiBuild::AddDisc(*cell->Owner(), "On", {kWheel, kWheel}, {}, kHighlight);
    on->SetType(ImageType::Filled);
    on->SetFillMethod(FillMethod::Radial360);
    on->SetFillOrigin(FillOrigin::RadialLeft);
    on->SetFillClockwise(true);
    // The cell is a pattern to copy; left active, it would show as a white disc over the wheel.
    cell->Owner()->SetActive(false);
    popup.rateCell_ = cell;
}

void AddRoulette(SceneObject& window, CoinResultPopup& popup) {
    SceneObject* roulette = UiBuild::AddRect(window, "Roulette", {kWheel, kWheel / 2}, {0, 170})->Owner();
    popup.roulette_ = roulette;
    popup.cellParent_ = UiBuild::AddRect(*roulette, "Cells", {kWheel, kWheel / 2}, {})->GetTransform();
    AddRateCell(*roulette, popup);
    // FactorLabelPosition moves labels down by half the parent's height, so this parent has to be
    // kWheel / 2 high: 220 / 2 = 110 puts the circle of labels on the same centre as kWheelBottom.
    RectTransform* labels = UiBuild::AddRect(*roulette, "BonusRoulette", {kWheel, kWheel / 2}, {});
    popup.bonusRouletteParent_ = labels;
    Text* label = UiBuild::AddLabel(*roulette, "TextMagnification", "x2", {90, 50}, {}, 32);
    label->SetBold(true);
    label->SetColor({1, 1, 1, 1});
    label->Owner()->SetActive(false);
    popup.textMagnification_ = label;

    RectTransform* arrow = UiBuild::AddRect(*roulette, "Arrow", {16, kWheel / 2 - 10}, {0, kWheelBottom});
    // With the pivot at its bottom middle the arrow turns about the centre of the half circle. It
    // is 210 long and so ends 10 short of the rim.
    arrow->SetPivot({0.5f, 0});
    UiBuild::AddImage(*arrow->Owner(), Ink, false);
    SceneObject* tip = UiBuild::AddShape(*arrow->Owner(), "Tip", {30, 30}, {0, kWheel / 4 - 10}, Ink)->Owner();
    tip->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    popup.arrow_ = arrow->GetTransform();
    UiBuild::AddDisc(*roulette, "Hub", {44, 44}, {0, kWheelBottom}, Ink);
}

// Both layouts of a result popup on one template; `title` heads both.
template <class PopupType>
std::shared_ptr<SceneObject> BuildResultPopup(const std::string& name, const std::string& title,
                                              const std::string& newLeaveLabel, Color titleColor) {
    PopupFrame frame = BuildPopupFrame(name, {560, 860}, false);
    // Each layout brings its own title, so the frame's title would be a third one.
    frame.title->Owner()->SetActive(false);
    auto* popup = AddPartsPopup<PopupType>(frame);
    SceneObject& window = *frame.window;

    // Classic layout.
    Text* oldTitle = UiBuild::AddLabel(window, "OldVictoryText", title, {520, 80}, {0, 350}, 52);
    oldTitle->SetBold(true);
    oldTitle->SetColor(titleColor);
    popup->oldVictoryText_ = oldTitle->Owner();
    SceneObject* oldCoins = UiBuild::AddRect(window, "OldCoinGroup", {480, 120}, {0, 190})->Owner();
    popup->oldCoinGroup_ = oldCoins;
    popup->coinText_ = AddCoinLine(*oldCoins, "CoinLine", {}, 64);
    UiBuild::ButtonParts claim = UiBuild::AddButton(window, "RewardBtn", "CLAIM", {380, 104}, {0, 10}, Green);
    claim.label->SetFontSize(40);
    popup->RewardBtn = claim.button;
    popup->rewardMultText_ = claim.label;
    UiBuild::ButtonParts next = UiBuild::AddButton(window, "nextBtn_", "Next", {260, 76}, {0, -320}, Grey);
    popup->nextBtn_ = next.button;
    // The group sits on the button's own object, so fading it leaves the rest of the classic
    // layout alone.
    popup->nextBtnGroup_ = next.button->Owner()->AddComponent<CanvasGroup>();

    // New layout.
    Text* newTitle = UiBuild::AddLabel(window, "NewVictoryText", title, {520, 80}, {0, 360}, 52);
    newTitle->SetBold(true);
    newTitle->SetColor(titleColor);
    popup->newVictoryText_ = newTitle->Owner();
    AddRoulette(window, *popup);
    Text* preview = UiBuild::AddLabel(window, "NewCoinText", "+0", {400, 70}, {0, -5}, 54);
    preview->SetBold(true);
    preview->SetColor(Ink);
    popup->newCoinText_ = preview;
    UiBuild::ButtonParts reward = UiBuild::AddButton(window, "NewRewardBtn", "GET BONUS", {380, 100}, {0, -110}, Green);
    reward.label->SetFontSize(38);
    popup->newRewardBtn_ = reward.button;
    SceneObject* getCoins = UiBuild::AddRect(window, "NewGetCoinGroup", {480, 60}, {0, -210})->Owner();
    popup->newGetCoinGroup_ = getCoins;
    popup->newGetCoinText_ = AddCoinLine(*getCoins, "CoinLine", {}, 36);
    UiBuild::ButtonParts again = UiBuild::AddButton(window, "NewPlayAgainBtn", "Play Again", {240, 76}, {-135, -330}, Blue);
    popup->newPlayAgainBtn_ = again.button;
    UiBuild::ButtonParts leave = UiBuild::AddButton(window, "NewLeaveBtn", newLeaveLabel, {240, 76}, {135, -330}, Grey);
    // The popup finds its leave button through a different member in each type:
    // GameOverPopup::NewLeaveButton returns newSkipLevelBtn_, which would stay empty if the button
    // were stored in newNextBtn_.
    if constexpr (std::is_same_v<PopupType, ClearPopup>) {
        popup->newNextBtn_ = leave.button;
    } else {
        popup->newSkipLevelBtn_ = leave.button;
    }
    return frame.root;
}

}  // namespace

// Both trees are built during this call, not when a popup is first opened.
void RegisterResultPopupTemplates(AssetRegistry& registry) {
    RegisterBuiltInTemplate(registry, kClearPopupResource,
                            BuildResultPopup<ClearPopup>("ClearPopup", "STAGE CLEAR!", "Next", {0.95f, 0.55f, 0.1f, 1}));
    RegisterBuiltInTemplate(registry, kGameOverPopupResource,
                            BuildResultPopup<GameOverPopup>("GameOverPopup", "FAILED...", "Skip Level",
                                                            {0.35f, 0.4f, 0.55f, 1}));
}

}  // namespace quill
