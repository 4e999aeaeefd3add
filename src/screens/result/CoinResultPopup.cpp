/*
 * Runs the coin result popup in one of two layouts: a classic one with a claim button, or one with
 * a roulette whose moving arrow sets the factor. Init picks the layout and attaches its buttons. A
 * claim goes through AskForVideo to Credit, while leaving goes through PayBase. The flags isLeft_,
 * isRewarded_ and isPaid_ tie these paths together: a reward counts only before the player leaves,
 * and the base coins are paid only if nothing else was.
 */
#include "screens/result/CoinResultPopup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/Service.h"
#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "round/InGameUtility.h"
#include "screens/reward/PopupSound.h"
#include "screens/VelPopupManager.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"

namespace quill {
namespace {

std::string Plus(int32_t coins) { return "+" + std::to_string(coins); }

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}
template <class T>
void SetActiveOf(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->Owner()->SetActive(active);
}

}  // namespace

// Multiplies in 64 bits and clamps to the int32_t range from 0 up: 1500000000 times 2 gives
// 2147483647 instead of overflowing, and a negative product gives 0.
int32_t MultiplyCoins(int32_t coins, int32_t factor) {
    const int64_t product = static_cast<int64_t>(coins) * static_cast<int64_t>(factor);
    return static_cast<int32_t>(std::clamp<int64_t>(product, 0, std::numeric_limits<int32_t>::max()));
}

// ---- Set-up -------------------------------------------------------------------------------------

void CoinResultPopup::Init(const StageOrderEntity& order) {
    (void)order;
    BasePopup::Init();
    // Kept in a field because Show and Update test it later and must agree with the layout set up
    // here.
    isNewResult_ = Service::ABTest().IsNewResultUI();
    ActivateUI(isNewResult_);
    if (isNewResult_) {
        InitNew();
    } else {
        InitClassic();
    }
}

// Each object belongs to one layout, so every call sets both groups, one on and the other off.
// Missing references are skipped, and the leave button comes from the subclass, which may have
// none.
void CoinResultPopup::ActivateUI(bool isNewResult) {
    SetActiveOf(nextBtn_, !isNewResult);
    SetActiveOf(RewardBtn, !isNewResult);
    SetActiveOf(coinText_, !isNewResult);
    SetActive(oldVictoryText_, !isNewResult);
    SetActive(oldCoinGroup_, !isNewResult);
    SetActive(newVictoryText_, isNewResult);
    SetActive(roulette_, isNewResult);
    if (Button* leave = NewLeaveButton()) leave->Owner()->SetActive(isNewResult);
    SetActiveOf(newPlayAgainBtn_, isNewResult);
    SetActiveOf(newRewardBtn_, isNewResult);
    SetActiveOf(newCoinText_, isNewResult);
    SetActive(newGetCoinGroup_, isNewResult);
}

void CoinResultPopup::Listen(Button* button, void (CoinResultPopup::*action)()) {
    if (button == nullptr) return;
    // The listener looks the popup up at the time of the press, so a press after it is gone does
    // nothing.
    const Ref<CoinResultPopup> self(this);
    button->OnClick().AddListener([self, action] {
        if (CoinResultPopup* popup = self.Get()) (popup->*action)();
    });
}

void CoinResultPopup::InitClassic() {
    const ParameterService& param = Service::Param();
    const ResultPopupRules& rules = Rules();
    classicCoin_ = BaseCoinsOfRound();
    if (Text* text = coinText_.Get()) text->SetText(Plus(0));
    CountUp(coinText_.Get(), 0, classicCoin_, true);

    plus_ = TruncateParam(param.GetParam(rules.normalCoinPlusKey));
    // With a bonus rate of 0.25, a draw of 25 gives 0.25 and takes the bonus amount, while 26
    // keeps the normal one. The draw starts at 1, so a rate of 0 never gives the bonus.
    const int k = Random::Range(1, 100);
    if (static_cast<float>(k) / 100.0f <= param.GetParam(rules.bonusRateKey))
        plus_ = TruncateParam(param.GetParam(rules.bonusCoinPlusKey));
    mult_ = TruncateParam(param.GetParam(rules.bonusCoinMultKey));
    // The multiplier is of no use to a round that earned 0 coins, so that round is offered plus_
    // instead. OnClaim makes the same choice; the label and the payout have to change together.
    if (Text* label = rewardMultText_.Get())
        label->SetText(classicCoin_ != 0 ? "CLAIM x" + std::to_string(mult_) : "CLAIM +" + std::to_string(plus_));

    Listen(RewardBtn.Get(), &CoinResultPopup::OnClaim);
    Listen(nextBtn_.Get(), &CoinResultPopup::OnClassicNext);
}

void CoinResultPopup::InitNew() {
    AdService& ads = Service::Ad();
    // The bottom banner gives way to the rectangle one while this layout is up; OnNewLeave swaps
    // them back.
    ads.HideBannerBottom();
    ads.ShowRectangleBanner();
    coin_ = BaseCoinsOfRound();
    // The roulette multiplies, so a base of 0 would make each factor worth nothing; a parameter
    // supplies the base instead.
    if (coin_ == 0) coin_ = TruncateParam(Service::Param().GetParam("roulette_plus_coin"));
    if (Text* text = newGetCoinText_.Get()) text->SetText(Plus(coin_));
    // Has to come first: UpdateBonusRate reads the segment list that this call trims and the
    // highlight objects it creates.
    SetUpRoulette();
    UpdateBonusRate();
    UpdateArrowIcon();

    Listen(newRewardBtn_.Get(), &CoinResultPopup::OnRouletteReward);
    Listen(NewLeaveButton(), &CoinResultPopup::OnNewLeave);
    // Play again settles the coins just as the leave button does; PayBase keeps a press on both
    // from paying twice.
    Listen(newPlayAgainBtn_.Get(), &CoinResultPopup::OnNewLeave);
}

void CoinResultPopup::Show(Callback showCB) {
    BasePopup::Show(std::move(showCB));
    if (isNewResult_) return;
    Button* next = nextBtn_.Get();
    CanvasGroup* group = nextBtnGroup_.Get();
    if (next == nullptr || group == nullptr) return;
    next->Owner()->SetActive(true);
    // Alpha 0 only hides the button, so interaction is switched off too, or an unseen button could
    // be pressed during the delay.
    group->SetAlpha(0);
    group->SetInteractable(false);
    const float delay = std::max(0.0f, Service::Param().GetParam("delay_show_no_thanks_btn"));
    nextFade_ = Tweens::Fade(*group, 1.0f, kNextFadeSeconds).SetDelay(delay);
    // The button can be pressed from the start of the fade, not only once it is fully visible.
    nextFade_.OnStart([group] { group->SetInteractable(true); });
}

// ---- Classic layout -----------------------------------------------------------------------------

void CoinResultPopup::OnClaim() {
    InGameUtility::PlayMediumVibration();
    AskForVideo(Rules().claimReward, [this] {
        // With 120 coins and a multiplier of 3, the text counts from 120 to 360 and 360 is
        // credited. The whole sum is right, not the difference, because the base coins are paid
        // only on leaving, and AskForVideo drops rewards after that.
        const int32_t before = classicCoin_;
        classicCoin_ = classicCoin_ != 0 ? MultiplyCoins(classicCoin_, mult_) : plus_;
        CountUp(coinText_.Get(), before, classicCoin_, true);
        SetActiveOf(RewardBtn, false);
        Credit(classicCoin_);
        isRewarded_ = true;
    });
}

void CoinResultPopup::OnClassicNext() {
    // Set before paying, so a video that reports back later adds nothing on top of the base coins.
    isLeft_ = true;
    if (!isRewarded_) PayBase(classicCoin_);
}

// ---- New layout ---------------------------------------------------------------------------------

void CoinResultPopup::SetUpRoulette() {
    Image* cellTemplate = rateCell_.Get();
    Transform* parent = cellParent_.Get();
    // Without a template or parent no cells are drawn, but the rate list stays, so a factor can
    // still be picked.
    if (cellTemplate == nullptr || parent == nullptr) return;
    auto* cellRect = cellTemplate->Owner()->GetComponent<RectTransform>();
    const float w = cellRect != nullptr ? cellRect->SizeDelta().x : 0.0f;
    RectTransform* labels = bonusRouletteParent_.Get();
    const float h = labels != nullptr ? labels->SizeDelta().y : 0.0f;
    const auto& colors = Roulette::SegmentColors();
    const size_t count = std::min(magnifyRateList_.size(), colors.size());
    float sum = 0;
    for (size_t i = 0; i < count; ++i) {
        ArrowRateValue& segment = magnifyRateList_[i];
        SceneObject* cell = World::Current().Instantiate(*cellTemplate->Owner(), parent);
        cell->SetActive(true);
        // Each new cell goes ahead of the earlier ones in the sibling order and so lies under
        // them. The fills are cumulative, and only the part beyond the previous cell stays
        // visible.
        cell->GetTransform()->SetAsFirstSibling();
        auto* image = cell->GetComponent<Image>();
        image->SetColor(colors[i]);
        // Rates of 20, 30 and 50 give sums of 20, 50 and 100, hence fills of 0.1, 0.25 and 0.5.
        sum += segment.Rate;
        // A half circle: the radial fill sweeps a whole turn, so half of it is the top half.
        image->SetFillAmount(sum / 100.0f / 2.0f);
        segment.Cell = image;
        if (Transform* onTransform = cell->GetTransform()->Find("On")) {
            SceneObject* on = onTransform->Owner();
            if (auto* onImage = on->GetComponent<Image>()) onImage->SetFillAmount(sum / 100.0f / 2.0f);
            // The highlight has the same fill as its cell and starts off; UpdateBonusRate turns on
            // the one under the arrow.
            on->SetActive(false);
            segment.CellOn = on;
        }
        if (Text* labelTemplate = textMagnification_.Get(); labelTemplate != nullptr && labels != nullptr) {
            SceneObject* label = World::Current().Instantiate(*labelTemplate->Owner(), labels->GetTransform());
            label->SetActive(true);
            label->GetComponent<RectTransform>()->SetAnchoredPosition(
                Roulette::FactorLabelPosition(magnifyRateList_, static_cast<int>(i), w, h));
            label->GetComponent<Text>()->SetText("x" + std::to_string(segment.MagnifyRate));
        }
    }
    // Segments beyond the number of colours got no cell. They are dropped so that the arrow cannot
    // pick a factor that is not drawn.
    magnifyRateList_.resize(count);
}

void CoinResultPopup::Update() {
    if (!isNewResult_ || !activeArrowMove_) return;
    // Scaled by the frame time, so the arrow's speed does not depend on the frame rate. It moves
    // until DetermineBonusRate clears activeArrowMove_.
    arrowRate_ += Roulette::kArrowDegreesPerSecond * Time::DeltaTime();
    UpdateBonusRate();
    UpdateArrowIcon();
}

void CoinResultPopup::UpdateArrowIcon() {
    Transform* arrow = arrow_.Get();
    if (arrow == nullptr) return;
    Vector3 euler = arrow->LocalEulerAngles();
    euler.z = Roulette::ArrowAngle(arrowRate_);
    arrow->SetLocalEulerAngles(euler);
}

void CoinResultPopup::UpdateBonusRate() {
    if (magnifyRateList_.empty()) return;
    const int index = Roulette::SegmentAt(magnifyRateList_, Roulette::PercentUnderArrow(arrowRate_));
    // Skips the work while the arrow stays in one segment. As long as the previous index is -1 the
    // skip is off, so the text and highlights get set even if the index already matches.
    if (index == bonusRateIndex_ && bonusRatePrevIndex_ != -1) return;
    bonusRatePrevIndex_ = bonusRateIndex_;
    bonusRateIndex_ = index;
    if (Text* text = newCoinText_.Get())
        text->SetText(Plus(MultiplyCoins(coin_, magnifyRateList_[static_cast<size_t>(index)].MagnifyRate)));
    if (bonusRatePrevIndex_ != -1) PopupSound::Play(PopupSound::RouletteTick);
    // Walks all segments so that the old highlight goes off as the new one comes on.
    for (size_t i = 0; i < magnifyRateList_.size(); ++i)
        if (SceneObject* on = magnifyRateList_[i].CellOn.Get()) on->SetActive(static_cast<int>(i) == index);
}

int CoinResultPopup::DetermineBonusRate() {
    // Brings the index and the drawn arrow up to the current arrowRate_ before stopping, so the
    // factor returned is the one the player sees. An empty list gives 1, which leaves the coins
    // unchanged.
    UpdateBonusRate();
    UpdateArrowIcon();
    activeArrowMove_ = false;
    if (magnifyRateList_.empty()) return 1;
    return magnifyRateList_[static_cast<size_t>(bonusRateIndex_)].MagnifyRate;
}

void CoinResultPopup::DisableRewardBtn() {
    if (Button* button = newRewardBtn_.Get()) button->SetInteractable(false);
    // The arrow is already stopped, so this is the same factor that was fixed at the press.
    const int factor = magnifyRateList_.empty() ? 1 : magnifyRateList_[static_cast<size_t>(bonusRateIndex_)].MagnifyRate;
    if (Text* text = newCoinText_.Get()) text->SetText(std::to_string(MultiplyCoins(coin_, factor)));
}

void CoinResultPopup::OnRouletteReward() {
    // Fixed at the press and captured by value, before the video starts. With 50 coins and a
    // factor of 3, the reward credits 150 in place of the base 50.
    const int factor = DetermineBonusRate();
    InGameUtility::PlayMediumVibration();
    AskForVideo(RewardType::RouletteCoin, [this, factor] {
        const int32_t credited = MultiplyCoins(coin_, factor);
        DisableRewardBtn();
        SetActive(roulette_, false);
        CountUp(newGetCoinText_.Get(), coin_, credited, true);
        isRewarded_ = true;
        Credit(credited);
    });
}

void CoinResultPopup::OnNewLeave() {
    // Marks the popup as left before anything is paid, which makes AskForVideo ignore a reward
    // still on its way.
    isLeft_ = true;
    if (Button* button = newRewardBtn_.Get()) button->SetInteractable(false);
    AdService& ads = Service::Ad();
    ads.ShowBannerBottom();
    ads.HideRectangleBanner();
    if (!isRewarded_) PayBase(coin_);
}

// ---- Payout -------------------------------------------------------------------------------------

void CoinResultPopup::AskForVideo(RewardType type, std::function<void()> onReward) {
    // The actions passed in capture a bare `this`. They are valid only because the callback first
    // checks through this Ref that the popup still exists, so onReward must not be called outside
    // that check.
    const Ref<CoinResultPopup> self(this);
    Service::Ad().ShowRewardVideoAd(
        [self, onReward = std::move(onReward)] {
            CoinResultPopup* popup = self.Get();
            // Too late: the player has left the popup, or a reward was already credited.
            if (popup == nullptr || popup->isLeft_ || popup->isRewarded_) return;
            onReward();
        },
        nullptr, [type] { Service::Analytics().SendRewardType(type); });
}

void CoinResultPopup::PayBase(int32_t coins) {
    // Leaving can be triggered more than once; the first payment sets isPaid_ and later ones stop
    // here.
    if (isPaid_) return;
    Credit(coins);
}

void CoinResultPopup::Credit(int32_t coins) {
    // Credit itself has no guard against a second call, so its callers must check first: PayBase
    // by isPaid_, the video path by isRewarded_ and isLeft_.
    isPaid_ = true;
    // Added in 64 bits and capped, so the running total stops at the int32_t maximum instead of
    // wrapping.
    credited_ = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(credited_) + coins,
                                                       std::numeric_limits<int32_t>::max()));
    const int32_t balance = Service::Player().AddCoin(coins);
    if (VelPopupManager* popups = VelPopupManager::I()) popups->SetCoinText(balance);
}

void CoinResultPopup::CountUp(Text* text, int32_t from, int32_t to, bool withPlus) {
    // An earlier count may still be running, and two tweens would overwrite each other's text. It
    // is stopped even when there is no new text to count on.
    countUp_.Kill();
    if (text == nullptr) return;
    const auto show = [text, withPlus](float value) {
        const auto coins = static_cast<int32_t>(std::lround(value));
        text->SetText(withPlus ? Plus(coins) : std::to_string(coins));
    };
    show(static_cast<float>(from));
    // No sound when there is nothing to count, as for a round with 0 coins.
    if (to != from) PopupSound::Play(PopupSound::CoinCount);
    // The getter and setter need one common value that outlives this call, hence the shared
    // pointer.
    auto value = std::make_shared<float>(static_cast<float>(from));
    // Linked to the popup because the setter writes through a plain Text pointer, which must not
    // be used once the popup is gone.
    countUp_ = Tweens::To([value] { return *value; }, [value, show](float v) { *value = v; show(v); },
                          static_cast<float>(to), kCountUpSeconds)
                   .SetLink(this);
}

void CoinResultPopup::RemapReferences(const RefMap& map) {
    ResultPopup::RemapReferences(map);
    map.Remap(RewardBtn);
    map.Remap(coinText_);
    map.Remap(rewardMultText_);
    map.Remap(oldVictoryText_);
    map.Remap(newVictoryText_);
    map.Remap(oldCoinGroup_);
    map.Remap(newGetCoinGroup_);
    map.Remap(roulette_);
    map.Remap(newRewardBtn_);
    map.Remap(newCoinText_);
    map.Remap(newGetCoinText_);
    map.Remap(rateCell_);
    map.Remap(cellParent_);
    map.Remap(textMagnification_);
    map.Remap(bonusRouletteParent_);
    map.Remap(arrow_);
    map.Remap(nextBtnGroup_);
    // The segments hold references of their own, filled in by SetUpRoulette, so they are remapped
    // along with the fields.
    for (ArrowRateValue& segment : magnifyRateList_) {
        map.Remap(segment.Cell);
        map.Remap(segment.CellOn);
    }
}

}  // namespace quill
