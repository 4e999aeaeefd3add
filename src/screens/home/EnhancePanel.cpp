/*
 * Offers the next power and income level for coins or for a rewarded video. Refresh reads the
 * levels from the player service, finds each next row in the master data and passes it to
 * SetOffer, which rewrites the button's look and its click listener. A paid click and a watched
 * video both end in LevelUp, which raises the level and calls Refresh again, so the listeners
 * follow the new price. Whether a video is left is kept in AdService, with one flag for each kind.
 */
#include "screens/home/EnhancePanel.h"

#include "common/GlobalInGameTag.h"
#include "common/GlobalResourcePath.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "master/MasterData.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/reactive/Timers.h"
#include "screens/VelPopupManager.h"
#include "services/PlayerService.h"

namespace quill {
namespace {

// Searches by Id, not by position, so the rows may come in any order. Null means there is no such
// level, which SetOffer takes as the maximum. The result points into the list, so Row must be or
// derive from EnhanceLevelEntity.
template <class Row>
const EnhanceLevelEntity* RowOf(const std::vector<Row>& rows, int32_t level) {
    for (const Row& row : rows)
        if (row.Id == level) return &row;
    return nullptr;
}

}  // namespace

void EnhancePanel::Init() { Refresh(); }

void EnhancePanel::Refresh() {
    if (VelPopupManager* popups = VelPopupManager::I()) popups->SetCoinText(Service::Player().Coin());
    const VelDataManagerModel* master = CurrentMasterData();
    // Without master data the buttons keep their present state; showing them as MAX would be
    // wrong.
    if (master == nullptr) return;
    const int32_t power = Service::Player().PowerEnhanceLevel();
    const int32_t income = Service::Player().IncomeEnhanceLevel();
    // A row's Cost is the price of reaching that row's level: at level 3 the row with Id 4 is
    // looked up, while the button still shows 3.
    SetPowerBtn(RowOf(master->PowerEnhanceList, power + 1), power);
    SetIncomeBtn(RowOf(master->IncomeEnhanceList, income + 1), income);
}

void EnhancePanel::SetPowerBtn(const EnhanceLevelEntity* next, int32_t level) { SetOffer(power_, Kind::Power, next, level); }

void EnhancePanel::SetIncomeBtn(const EnhanceLevelEntity* next, int32_t level) {
    SetOffer(income_, Kind::Income, next, level);
}

void EnhancePanel::SetOffer(Offer& offer, Kind kind, const EnhanceLevelEntity* next, int32_t level) {
    Button* button = offer.button.Get();
    if (button == nullptr) return;
    // SetOffer runs again after every level-up, so the old listener has to go first; otherwise one
    // click would pay twice, once at the old price.
    button->OnClick().RemoveAllListeners();
    const auto show = [](const Ref<SceneObject>& object, bool on) {
        if (SceneObject* o = object.Get()) o->SetActive(on);
    };
    const auto write = [](const Ref<Text>& text, const std::string& value) {
        if (Text* t = text.Get()) t->SetText(value);
    };
    // Back to the coin look, since an earlier pass may have switched this offer to the video icon.
    show(offer.gemImg, true);
    show(offer.movieImg, false);
    if (next == nullptr) {
        write(offer.levelText, "MAX\nLVL");
        write(offer.costText, "MAX");
        button->SetInteractable(false);
        show(offer.gray, true);
        return;
    }
    write(offer.levelText, std::to_string(level) + "\nLVL");
    write(offer.costText, std::to_string(next->Cost));
    button->SetInteractable(true);
    show(offer.gray, false);
    const AdService& ads = Service::Ad();
    const bool videoLeft = kind == Kind::Power ? ads.IsValidPowerUpReward : ads.IsValidIncomeUpReward;
    if (Service::Player().Coin() >= next->Cost) {
        // The price is copied because the listener outlives this call and should not depend on the
        // master data row.
        const int32_t cost = next->Cost;
        button->OnClick().AddListener([this, kind, cost] {
            // The coins are checked again at the click: they may have been spent elsewhere since
            // the button was set, and a refused payment must not raise the level.
            if (!Service::Player().PayCoin(cost)) return;
            LevelUp(kind);
        });
    } else if (videoLeft && IsValidReward()) {
        SetRewardLevelupEvent(offer, kind);
    } else {
        // Neither coins nor a video: the price stays readable, but the button is dead until the
        // next Refresh.
        button->SetInteractable(false);
        show(offer.gray, true);
    }
}

// Expects SetOffer to have checked the button and removed its listeners; it changes the look and
// adds the video click.
void EnhancePanel::SetRewardLevelupEvent(Offer& offer, Kind kind) {
    if (SceneObject* gem = offer.gemImg.Get()) gem->SetActive(false);
    if (SceneObject* movie = offer.movieImg.Get()) movie->SetActive(true);
    if (Text* cost = offer.costText.Get()) cost->SetText("FREE");
    const Ref<EnhancePanel> self(this);
    offer.button->OnClick().AddListener([self, kind] {
        Service::Ad().ShowRewardVideoAd(
            [self, kind] {
                EnhancePanel* panel = self.Get();
                if (panel == nullptr) return;
                // The flag is cleared before LevelUp, because the Refresh in there reads it and
                // would offer a second video. Power and income have separate flags, so using one
                // leaves the other offer open.
                AdService& ads = Service::Ad();
                (kind == Kind::Power ? ads.IsValidPowerUpReward : ads.IsValidIncomeUpReward) = false;
                panel->LevelUp(kind);
            },
            nullptr, [] { Service::Analytics().SendRewardType(RewardType::Levelup); });
    });
}

// Makes no check of its own: callers must have taken the coins or used up the video first. Refresh
// comes last so that it sees the raised level.
void EnhancePanel::LevelUp(Kind kind) {
    if (kind == Kind::Power)
        Service::Player().IncreasePowerEnhanceLevel();
    else
        Service::Player().IncreaseIncomeEnhanceLevel();
    MakeLevelupEffect();
    Refresh();
}

bool EnhancePanel::IsValidReward() {
    // The parameter matters during the tutorial alone; outside it the first test already allows
    // the video.
    return !Service::Player().IsTutorial() || TruncateParam(Service::Param().GetParam("valid_first_levelup_reward")) == 1;
}

void EnhancePanel::MakeLevelupEffect() {
    // The player is looked up by its tag on first use and kept; if the kept object is gone, it is
    // searched for again.
    if (!homePlayerTrn_) {
        SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
        if (player == nullptr) return;
        homePlayerTrn_ = player->GetTransform();
        homePlayerAnimator_ = player->GetComponentInChildren<Animator>();
    }
    if (Animator* animator = homePlayerAnimator_.Get()) {
        // Idle now and Levelup from a zero-length timer, so that a cheer still running from the
        // previous level-up is left before the new one starts. The timer holds a Ref because the
        // animator may be gone by then.
        animator->Play("Idle");
        const Ref<Animator> later = homePlayerAnimator_;
        Timer(0).Subscribe([later](auto) {
            if (Animator* a = later.Get()) a->Play("Levelup");
        }).AddTo(*this);
    }
    const SceneObject* effect = VelResource::LoadTemplate(std::string(GlobalResourcePath::Effects) + "/LevelupEffect");
    Transform* at = homePlayerTrn_.Get();
    if (effect == nullptr || at == nullptr) return;
    // Placed 0.8 below the player's position, so at y = 1 it appears at 0.2, and turned by -90
    // degrees about x.
    World::Current().Instantiate(*effect, at->Position() - Vector3{0, 0.8f, 0}, Quaternion::Euler(-90, 0, 0));
}

void EnhancePanel::RemapReferences(const RefMap& map) {
    // Both offers hold the same six references, so a field added to Offer needs one line here for
    // the two of them.
    for (Offer* offer : {&power_, &income_}) {
        map.Remap(offer->button);
        map.Remap(offer->gray);
        map.Remap(offer->levelText);
        map.Remap(offer->costText);
        map.Remap(offer->gemImg);
        map.Remap(offer->movieImg);
    }
    map.Remap(homePlayerTrn_);
    map.Remap(homePlayerAnimator_);
}

}  // namespace quill
