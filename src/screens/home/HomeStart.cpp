/*
 * Holds the start, hint, name and skin-button logic that a home panel calls from its Init and its
 * start click. A start passes through StartRound, which may put an interstitial in front, then the
 * panel's own routine, which ends in RunStart.
 */
#include "screens/home/HomeStart.h"

#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "common/VelVibrateManager.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "master/MasterData.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStreams.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "services/StageService.h"

namespace quill {

void StartRound(const HomeStartOptions& options, std::function<void()> startRoutine) {
    const bool chaseOfferDue = options.isNewHome && Service::ABTest().IsShowChasePopup();
    // The chase offer skips the ad here because ChasePopup::Continue shows a start interstitial
    // itself, which would otherwise make two in a row.
    if (!Service::ABTest().IsShowInterstitialOnStart() || Service::Player().CurrentStageNum() == 1 || chaseOfferDue) {
        startRoutine();
        return;
    }
    std::function<void()> willShow;
    if (options.isNewHome)
        willShow = [orderId = options.orderId] {
            Service::Analytics().SendInterstitialType(InterstitialType::Start, orderId);
        };
    // The same routine serves both outcomes, so the round starts whichever callback comes; it
    // should tolerate being called late.
    Service::Ad().ShowFullScreenAd(startRoutine, startRoutine, willShow);
}

void RunStart(StartType type, const std::function<void()>& startAction) {
    // The type is stored before startAction runs, so the action can already read it.
    Service::Stage().StartType = type;
    Service::Analytics().SendHASStartType(Service::Player().CurrentStageNum(), type);
    if (startAction) startAction();
}

void ShowShopHint(const Ref<SceneObject>& notiIcon) {
    SceneObject* icon = notiIcon.Get();
    if (icon == nullptr) return;
    const VelDataManagerModel* master = CurrentMasterData();
    // Without master data the row count is 0, which keeps the hint off for a player who owns any
    // skin.
    const int32_t skinRows = master != nullptr ? static_cast<int32_t>(master->SkinList.size()) : 0;
    const bool rich = Service::Player().Coin() >= Service::Param().GetParam("show_shop_noti_icon_coin");
    icon->SetActive(rich && Service::Skin().GetPlayerSkinListCount() <= skinRows);
}

void BindNameField(const Ref<InputField>& field) {
    InputField* input = field.Get();
    if (input == nullptr) return;
    if (auto* placeholder = dynamic_cast<Text*>(input->Placeholder())) placeholder->SetText(Service::Player().PlayerName());
    // Each call adds another listener, so bind a field once. An edit left empty keeps the old
    // name.
    input->OnEndEdit().AddListener([](const std::string& name) {
        if (!name.empty()) Service::Player().SetPlayerName(name);
    });
}

void BindSkinButton(const Ref<Button>& button, const Component& owner) {
    Button* skin = button.Get();
    if (skin == nullptr) return;
    // Only the first click counts, so a double tap cannot load the scene twice.
    ListenerStream(skin, &Button::OnClick)
        .First()
        .Subscribe([] {
            if (VelVibrateManager* vibrate = VelVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Medium);
            World::Current().LoadScene(GlobalSceneName::Skin);
        })
        .AddTo(owner);
}

}  // namespace quill
