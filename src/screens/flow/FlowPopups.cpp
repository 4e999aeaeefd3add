/*
 * Works out the coins a result popup pays and builds simple popups in code for flow resources that
 * have no template. RegisterFlowStandIns passes each path with a builder to RegisterIfEmpty, which
 * runs the builder only when the path is free. A builder takes a window from BuildPopupFrame, adds
 * the popup component and stores the buttons and texts in its Ref fields. Later, InitResult picks
 * the visible buttons, fixes the amount and hooks Pay to every way out, while InitReward only
 * fills in a text.
 */
#include "screens/flow/FlowPopups.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/ResourcesData.h"
#include "common/Service.h"
#include "master/MasterData.h"
#include "master/VelDataManagerModel.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "screens/BuiltInResources.h"
#include "screens/Popup.h"
#include "screens/PopupTemplates.h"
#include "screens/UiBuild.h"
#include "screens/VelPopupManager.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"

namespace quill {

// Each override hands its base class the map first and then its own Ref fields. A Ref field added
// to the class needs its own line here, or it is never passed through the map.
void ResultPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(nextBtn_);
    map.Remap(newNextBtn_);
    map.Remap(newPlayAgainBtn_);
    map.Remap(newSkipLevelBtn_);
}

void RewardPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(getBtn_);
    map.Remap(freeGetBtn_);
}

int32_t RoundCoins() {
    const InGameModel* round = InGameInstance::Model();
    return round != nullptr ? round->CoinCount.Value() : 0;
}

// The rate stays 1 unless the flag is on, master data is loaded and a row matches the player's
// level, so in every other case the coins come back unchanged (negative counts become 0).
int32_t ClearBaseCoins(int32_t coins) {
    float rate = 1;
    const VelDataManagerModel* master = CurrentMasterData();
    if (Service::ABTest().IsEnhance() && master != nullptr) {
        const int32_t level = Service::Player().IncomeEnhanceLevel();
        // The first row with the level's Id wins, and a level without a row is no error: it pays
        // at rate 1.
        for (const IncomeEnhanceEntity& row : master->IncomeEnhanceList)
            if (row.Id == level) {
                rate = row.Rate;
                break;
            }
    }
    // The product is formed in double because a float cannot hold every whole number above
    // 16,777,216. The fraction is dropped, not rounded: 7 coins at rate 1.5 give 10.5 and pay 10.
    const double paid = std::trunc(static_cast<double>(rate) * coins);
    // The limit is tested before the cast, since converting a double outside the int32_t range is
    // undefined. 2,000,000,000 coins at rate 1.5 would be 3,000,000,000 and pay 2,147,483,647
    // instead.
    if (paid >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return paid <= 0 ? 0 : static_cast<int32_t>(paid);
}

namespace {

constexpr Color kGo{0.2f, 0.62f, 0.35f, 1};
constexpr Color kVideo{0.95f, 0.55f, 0.15f, 1};
constexpr Color kOther{0.3f, 0.45f, 0.8f, 1};

// A result popup of a plain window: a title, the round's coins, and the buttons of both
// layouts. It pays the base coins once, on the first button that ends it.
class StandInResultPopup final : public ResultPopup {
    QUILL_COMPONENT(StandInResultPopup)
public:
    enum class Kind { Clear, GameOver, Gimmick };
    // Set by the builder; InitResult and Pay both branch on it, so it has to be right before
    // InitResult runs.
    Kind kind = Kind::Clear;
    Ref<Text> coinText_;

    void InitResult(const StageOrderEntity&) override {
        // The gimmick popup has one layout only, so it keeps nextBtn_ whatever the A/B flag says.
        // In the new layout a clear shows next and play again, and a game over shows retry and
        // skip.
        const bool isNew = kind != Kind::Gimmick && Service::ABTest().IsNewResultUI();
        SetButtonActive(nextBtn_, !isNew);
        SetButtonActive(newNextBtn_, isNew && kind == Kind::Clear);
        SetButtonActive(newPlayAgainBtn_, isNew);
        SetButtonActive(newSkipLevelBtn_, isNew && kind == Kind::GameOver);
        // The amount is fixed once here, so the text and the later payment agree even if the
        // round's count changes in between. Only a clear gets the income rate; a game over pays
        // the plain count.
        coins_ = kind == Kind::Clear ? ClearBaseCoins(RoundCoins()) : kind == Kind::GameOver ? RoundCoins() : 0;
        if (Text* text = coinText_.Get()) text->SetText(kind == Kind::Gimmick ? "" : "+" + std::to_string(coins_));
        // The base coins once, on whichever way out is taken first (a skip-level press counts,
        // even when its video then fails and the popup stays).
        for (const Ref<Button>& button : {nextBtn_, newNextBtn_, newPlayAgainBtn_, newSkipLevelBtn_})
            if (Button* b = button.Get()) b->OnClick().AddListener([this] { Pay(); });
    }

    void RemapReferences(const RefMap& map) override {
        ResultPopup::RemapReferences(map);
        map.Remap(coinText_);
    }

private:
    // Switches the object that owns the button, so its label goes with it; an empty Ref is passed
    // over.
    static void SetButtonActive(const Ref<Button>& button, bool active) {
        if (Button* b = button.Get()) b->Owner()->SetActive(active);
    }
    void Pay() {
        // All four buttons lead here, so the flag is what keeps a skip press followed by a retry
        // press from paying twice. It is raised before the coins are added.
        if (paid_ || kind == Kind::Gimmick) return;
        paid_ = true;
        Service::Player().AddCoin(coins_);
        // Comes after AddCoin, so the wallet shows the new total rather than this popup's amount.
        if (VelPopupManager* popups = VelPopupManager::I()) popups->SetCoinText(Service::Player().Coin());
    }

    int32_t coins_ = 0;
    bool paid_ = false;
};

// A reward popup of a plain window: what is offered, the get and free-get buttons, and close.
class StandInRewardPopup final : public RewardPopup {
    QUILL_COMPONENT(StandInRewardPopup)
public:
    void InitReward(const SkinEntity* skin) override {
        // A reward without a skin is allowed and leaves the description blank.
        if (Text* text = description_.Get()) text->SetText(skin != nullptr ? skin->Name : "");
    }
};

std::shared_ptr<SceneObject> BuildResultStandIn(const std::string& name, StandInResultPopup::Kind kind,
                                                const std::string& title) {
    PopupFrame frame = BuildPopupFrame(name, {540, 520}, false);
    auto* popup = frame.root->AddComponent<StandInResultPopup>();
    popup->kind = kind;
    popup->title_ = frame.title;
    frame.title->SetText(title);
    // The frame's description text doubles as the coin line, which InitResult fills.
    popup->coinText_ = frame.description;
    frame.yes.label->SetText("NEXT");
    popup->nextBtn_ = frame.yes.button;
    popup->newNextBtn_ = UiBuild::AddButton(*frame.window, "NewNextBtn", "NEXT", {220, 76}, {120, -200}, kGo).button;
    popup->newPlayAgainBtn_ =
        UiBuild::AddButton(*frame.window, "NewPlayAgainBtn", kind == StandInResultPopup::Kind::Clear ? "PLAY AGAIN" : "RETRY",
                           {220, 76}, {-120, -200}, kOther)
            .button;
    // Sits at the same place as NewNextBtn. The two never show together, because InitResult turns
    // one on only for a clear and the other only for a game over.
    popup->newSkipLevelBtn_ = UiBuild::AddButton(*frame.window, "NewSkipLevelBtn", "SKIP", {220, 76}, {120, -200}, kVideo).button;
    // The new-layout buttons start hidden, so until InitResult has chosen, the window shows just
    // the classic next button.
    for (Button* button : {popup->newNextBtn_.Get(), popup->newPlayAgainBtn_.Get(), popup->newSkipLevelBtn_.Get()})
        button->Owner()->SetActive(false);
    return frame.root;
}

std::shared_ptr<SceneObject> BuildRewardStandIn(const std::string& name, const std::string& title, bool withGet,
                                                bool withFree) {
    PopupFrame frame = BuildPopupFrame(name, {540, 520}, true);
    auto* popup = frame.root->AddComponent<StandInRewardPopup>();
    popup->title_ = frame.title;
    popup->description_ = frame.description;
    popup->closeBtn_ = frame.close.button;
    frame.title->SetText(title);
    frame.yes.label->SetText("GET (VIDEO)");
    // The frame always brings this button, so a popup without a get action has to hide it. getBtn_
    // then stays empty as well, which tells users of the popup that there is nothing to hook.
    frame.yes.button->Owner()->SetActive(withGet);
    if (withGet) popup->getBtn_ = frame.yes.button;
    if (withFree) {
        UiBuild::ButtonParts free = UiBuild::AddButton(*frame.window, "FreeGetBtn", "GET FREE", {220, 76}, {0, -120}, kGo);
        // Starts hidden, and InitReward leaves it that way; showing it is up to whoever runs the
        // popup.
        free.button->Owner()->SetActive(false);
        popup->freeGetBtn_ = free.button;
    }
    return frame.root;
}

void RegisterIfEmpty(AssetRegistry& registry, const std::string& resource, std::shared_ptr<SceneObject> (*build)()) {
    // Exists is asked with the built-in path in front, while RegisterBuiltInTemplate takes the
    // bare resource name. The builder is a plain function pointer called after this test, so a
    // taken path costs no scene objects.
    if (registry.Exists(std::string(ResourcesData::BuildInPath) + "/" + resource)) return;
    RegisterBuiltInTemplate(registry, resource, build());
}

std::string PopupPath(Popup popup) { return PopupResourcePath(popup).value_or(""); }

}  // namespace

void RegisterFlowStandIns(AssetRegistry& registry) {
    RegisterIfEmpty(registry, kClearPopupResource,
                    [] { return BuildResultStandIn("ClearPopup", StandInResultPopup::Kind::Clear, "CLEAR!"); });
    RegisterIfEmpty(registry, kGameOverPopupResource,
                    [] { return BuildResultStandIn("GameOverPopup", StandInResultPopup::Kind::GameOver, "GAME OVER"); });
    RegisterIfEmpty(registry, kGimmickPopupResource,
                    [] { return BuildResultStandIn("GimmickPopup", StandInResultPopup::Kind::Gimmick, "NEXT GIMMICK"); });
    RegisterIfEmpty(registry, PopupPath(Popup::NormalSkinPopup),
                    [] { return BuildRewardStandIn("NormalSkinPopup", "NEW SKIN", true, true); });
    RegisterIfEmpty(registry, PopupPath(Popup::ItemPopup), [] { return BuildRewardStandIn("ItemPopup", "NEW ITEM", true, false); });
    // With neither a get nor a free button, the close button is the only way out of this popup.
    RegisterIfEmpty(registry, PopupPath(Popup::SelectBoxPopup),
                    [] { return BuildRewardStandIn("SelectBoxPopup", "TREASURE", false, false); });
}

}  // namespace quill
