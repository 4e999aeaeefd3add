#pragma once
// A booted game for the result and reward popups: balancing values, A/B flags, box prizes and
// skins in its master lists, the popups' templates, a round model holding the round's coins,
// and the ad SDK stand-in with quick videos of 1 s closed by their button.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "monetization/AdService.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/SdkSettings.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"
#include "screens/result/ResultPopupTemplates.h"
#include "screens/reward/RewardPopupTemplates.h"
#include "services/PlayerService.h"
#include "support/PopupTestSupport.h"

namespace quill::test {

class ResultPopupTest : public PopupTest {
protected:
    void SetUp() override {
        SdkSettings quick;
        quick.ads.initializeSeconds = 0.1;
        for (AdUnitSettings* unit : {&quick.ads.interstitial, &quick.ads.rewarded, &quick.ads.banner, &quick.ads.rectangle}) {
            unit->loadSeconds = 0.2;
            unit->durationSeconds = 1.0;
        }
        SdkSettings::Use(quick);
        PopupTest::SetUp();
        RegisterResultPopupTemplates(BuiltInRegistry());
        RegisterRewardPopupTemplates(BuiltInRegistry());
    }
    void TearDown() override {
        PopupTest::TearDown();
        SdkSettings::Reset();
    }

    // Boots with these balancing values and A/B flags on; the ads start and load.
    void BootWith(const std::map<std::string, float>& params, const std::vector<std::string>& flags = {}) {
        int id = 1;
        for (const auto& [key, value] : params) {
            ParameterEntity row = Param(key, value);
            row.Id = id++;
            data.model.ParameterList.push_back(row);
        }
        for (const std::string& flag : flags) {
            ABTestEntity row;
            row.Id = id++;
            row.Keyword = flag;
            row.IsTest = true;
            data.model.ABTestList.push_back(row);
        }
        Boot();
        AdSdkSettings ads = Sdk().Settings();
        if (failVideos) ads.rewarded.failure = AdFailureMode::Load;
        ads.rewarded.durationSeconds = videoSeconds;
        Sdk().Configure(ads);
        Service::Ad().LoadAdOnBoot();
        world->RunFor(1.0, kFrame);
        ASSERT_TRUE(Service::Ad().IsMaxInitialized);
    }

    // A round whose model counted `coins`.
    void RoundWithCoins(int coins) {
        auto* round = SceneObject::Create("Round")->AddComponent<InGamePresenter>();
        round->Model = std::make_shared<InGameModel>(std::nullopt);
        round->Model->CoinCount.SetValue(coins);
        InGameInstance::Initialize(*round);
    }

    template <class T>
    T* MakeScenePopup(const std::string& resource) {
        const SceneObject* original = LoadBuiltInTemplate(resource);
        EXPECT_NE(original, nullptr);
        return world->Instantiate(*original)->GetComponent<T>();
    }

    AdMediationSdk& Sdk() { return world->System<AdMediationSdk>(); }
    // Runs the shown video to its end and taps its close button.
    void WatchVideo() {
        ASSERT_TRUE(Sdk().IsFullscreenShowing()) << "no video is showing";
        world->RunFor(videoSeconds + 0.1, kFrame);
        ASSERT_TRUE(Sdk().PressClose());
        Frames(20);                              // and the coins have counted up
    }
    double videoSeconds = 1.0;                   // how long a video runs before its reward
    bool failVideos = false;                     // every video load fails: none is ever ready

    int32_t Coins() { return Service::Player().Coin(); }
};

}  // namespace quill::test
