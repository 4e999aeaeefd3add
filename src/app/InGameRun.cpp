#include "app/InGameRun.h"

#include <filesystem>
#include <vector>

#include "app/RoundTape.h"
#include "app/autoplay/RoundReport.h"
#include "platform/core/SceneObject.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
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
    int index = 0;
    Ref<RoundTape> tape;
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

// The tape of a round that records or replays, with the record's header from the round as it
// starts.
Ref<RoundTape> StartTape(const InGameRunSettings& settings, uint64_t seed) {
    if (settings.recordFile.empty() && !settings.replay) return {};
    RoundRecord header;
    header.seed = seed;
    header.driver = settings.driver;
    if (const InGameModel* round = InGameInstance::Model(); round != nullptr && round->StageOrderEntity)
        header.stage = round->StageOrderEntity->Id;
    const CharacterPresenter* player = InGameInstance::I ? InGameInstance::I->PlayerPresenter.Get() : nullptr;
    header.chase = player != nullptr && player->Model && player->Model->CurrentMoveType == CharacterMoveType::Chase;
    auto* tape = SceneObject::Create("RoundTape")->AddComponent<RoundTape>();
    tape->Begin(std::move(header));
    tape->Replay(settings.replay);
    return Ref<RoundTape>(tape);
}

// Where the replay parts from its record, in words ("" when it does not).
std::string ReplayDifference(const InGameRunSettings& settings, const RoundRecord& taken) {
    const RoundRecord& expected = *settings.replay;
    const RecordDifference at = FirstDifference(expected, taken);
    const std::string of = "the replay of " + settings.replayFile;
    if (!at.Same()) {
        std::string why = of + " parts from its record at round frame " + std::to_string(at.firstFrame) + "; ";
        if (at.firstPlayerFrame < 0) return why + "the player's position and state never differ";
        return why + "the player's position or state first differs at round frame " + std::to_string(at.firstPlayerFrame);
    }
    if (taken.report != expected.report)
        return of + " ends with another report:\n  recorded " + expected.report + "\n  replayed " + taken.report;
    return {};
}

// Writes a recorded round's tape, or holds a replayed one against its record.
void EndTape(const InGameRunSettings& settings, RunRound& round, const std::string& roundLine) {
    RoundTape* tape = round.tape.Get();
    if (tape == nullptr) return;
    tape->Taken().report = roundLine;
    if (settings.replay) {
        const std::string why = ReplayDifference(settings, tape->Taken());
        if (!why.empty() && settings.findings) settings.findings(why);
        round.report->SetRecordFile(settings.replayFile);
    }
    if (settings.recordFile.empty()) return;
    const std::string file = RecordFileOf(settings.recordFile, round.index);
    const Outcome<> saved = SaveRoundRecord(tape->Taken(), file);
    if (!saved.ok() && settings.fail) settings.fail("the round record cannot be written: " + saved.error);
    round.report->SetRecordFile(file);
}

}  // namespace

std::string RecordFileOf(const std::string& file, int index) {
    if (index == 0) return file;
    const std::filesystem::path path(file);
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + "-" + std::to_string(index + 1) + path.extension().string());
    return numbered.string();
}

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
        round->index = static_cast<int>(*rounds);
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
        if (*current) {
            (*current)->report = std::make_shared<RoundReport>((*current)->seed);
            (*current)->tape = StartTape(settings, (*current)->seed);
        }
        if (DrivePlayer != nullptr) DrivePlayer(settings);
    };
    scene.flow.onPassEnded = [settings, current](const FlowPass& pass) {
        const std::shared_ptr<RunRound> round = *current;
        if (!round || !settings.report) return;
        if (!round->report || !round->report->HasResult()) {
            settings.report("");
            return;
        }
        EndTape(settings, *round, round->report->ToJson());
        round->report->AddFlow(pass, round->ads);
        settings.report(round->report->ToJson());
    };
    RegisterInGameScene(world, std::move(scene));
}

}  // namespace quill
