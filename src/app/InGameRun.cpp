#include "app/InGameRun.h"

#include <vector>

#include "app/autoplay/RoundReport.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "round/RoundRandom.h"
#include "platform/reactive/Subscription.h"
#include "platform/sdk/AdMediationSdk.h"
#include "screens/flow/InGameScene.h"

namespace quill {
namespace {

// One round of the run: its report, and the full-screen ads shown from its home screen to the
// end of its result sequence.
struct RunRound {
    uint64_t seed = 0;
    std::shared_ptr<RoundReport> report;
    std::vector<std::string> ads;
    CompositeDisposable streams;

    void WatchAds() {
        AdMediationSdk& sdk = World::Current().System<AdMediationSdk>();
        sdk.InterstitialEvents().OnAdDisplayedEvent.AsObservable().Subscribe([this](const AdEvent&) {
            ads.push_back("Interstitial");
        }).AddTo(streams);
        sdk.RewardedEvents().OnAdDisplayedEvent.AsObservable().Subscribe([this](const AdEvent&) {
            ads.push_back("Rewarded");
        }).AddTo(streams);
    }
};

}  // namespace

void RegisterInGameRun(World& world, InGameRunSettings settings) {
    if (!settings.firstSeed) settings.firstSeed = Random::CurrentSeed();
    auto rounds = std::make_shared<uint64_t>(0);
    auto current = std::make_shared<std::shared_ptr<RunRound>>();
    InGameSceneSettings scene;
    scene.flow.stage = settings.stage;
    scene.flow.fail = settings.fail;
    // Each load of the scene is seeded before anything of it draws (the line-up's names, a stage
    // past the table picking its row and course, the items), so the seed in its report replays it.
    scene.beforeBuild = [settings, rounds, current] {
        *current = nullptr;
        if (!settings.openFirst->empty()) return;
        auto round = std::make_shared<RunRound>();
        round->seed = *settings.firstSeed + (*rounds)++;
        Random::Seed(round->seed);
        RoundRandom::Seed(round->seed);
        *current = round;
    };
    scene.onBuilt = [settings, current](GlobalInGamePresenter&) {
        if (!settings.openFirst->empty()) {
            World::Current().LoadScene(*settings.openFirst);
            settings.openFirst->clear();
            return;
        }
        const std::shared_ptr<RunRound> round = *current;
        if (!round) return;
        round->WatchAds();
        if (settings.answerScreens && AnswerScreens != nullptr) AnswerScreens(settings, round->seed);
    };
    scene.flow.onRoundStarted = [settings, current] {
        if (*current) (*current)->report = std::make_shared<RoundReport>((*current)->seed);
        if (DrivePlayer != nullptr) DrivePlayer(settings);
    };
    scene.flow.onPassEnded = [settings, current](const FlowPass& pass) {
        const std::shared_ptr<RunRound> round = *current;
        if (!round || !settings.report) return;
        if (!round->report || !round->report->HasResult()) {
            settings.report("");
            return;
        }
        round->report->AddFlow(pass, round->ads);
        settings.report(round->report->ToJson());
    };
    RegisterInGameScene(world, std::move(scene));
}

}  // namespace quill
