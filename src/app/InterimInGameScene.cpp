#include "app/InterimInGameScene.h"

#include "common/GlobalEventName.h"
#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/World.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/reactive/Timers.h"
#include "app/autoplay/RoundReport.h"
#include "screens/VelPopupManager.h"
#include "services/PlayerService.h"
#include "services/StageService.h"
#include "world/setup/RoundSetup.h"

namespace quill {

void InterimStageFlow::Start() {
    // As the scene's set-up does: the stage-order record of the player's stage.
    StageService& stage = Service::Stage();
    if (settings.stage > 0 && !IsStageOrderRow(settings.stage)) return;
    // Every round is seeded before anything of it draws (a stage past the table picks its row
    // and course at random), so the seed in its report replays it.
    const int round = (*settings.rounds)++;
    seed_ = settings.firstSeed.value_or(Random::CurrentSeed()) + static_cast<uint64_t>(round);
    Random::Seed(seed_);
    RoundRandom::Seed(seed_);

    const int stageNum = settings.stage > 0 ? settings.stage : Service::Player().CurrentStageNum();
    const StageOrderEntity* order = stage.GetStageOrderEntityByPlayerStageNum(stageNum);
    if (order == nullptr) return;  // no stage order at all: nothing to play
    if (!stage.NowParkourStageEntity) {
        if (const ParkourStageEntity* course = stage.GetUnlockStageEntityByOrder(*order))
            stage.NowParkourStageEntity = *course;
    }
    stage.NowStageOrderEntity = *order;

    // The course of the stage, the template characters, the cameras and the course's items. A
    // chosen stage shows the gimmicks its season has brought by then, owned or not (for the round
    // only: the player record is left as it is), so a tester sees a season's course.
    round_ = std::make_shared<RoundSetup>(*order);
    if (settings.stage > 0) round_->ShowSeasonGimmicks(stage.GetSeasonId(stageNum));
    const std::optional<ParkourStageEntity>& course = stage.NowParkourStageEntity;
    round_->PrepareCourse(course ? &*course : nullptr, RoundRig::Cameras);

    // As the start button does under the new home screen: an escape start (a chase one when
    // asked for).
    if (Service::Player().LastSendStartOrderId() != order->Id) {
        Service::Player().SetLastSendStartOrderId(order->Id);
        Service::Analytics().SendStartStage(order->Id);
    }
    Service::Ad().AutoAdStream.Dispose();
    round_->Start(settings.chase ? StartType::Chase : StartType::Escape);
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->HideKey();
        popups->HideWallet();
        popups->HideSetting();
    }

    reportOfRound_ = std::make_shared<RoundReport>(*round_, seed_);
    // NPC control steers the NPCs; the player is steered through the joystick, by a person or
    // by the autoplay bot, or by an input script.
    if (DrivePlayer != nullptr) DrivePlayer(settings);
    const Ref<InterimStageFlow> self(this);
    MessageBroker::Default()
        .Receive()
        .Where([](const std::string& m) { return m == GlobalEventName::Clear || m == GlobalEventName::GameOver; })
        .First()
        .Subscribe([self] {
            if (InterimStageFlow* flow = self.Get()) flow->OnRoundEnd();
        })
        .AddTo(*this);
}

// A chosen stage is played only when the stage-order table has its row: past the table the
// game would play a copy of a random row, which is not the stage asked for.
bool InterimStageFlow::IsStageOrderRow(int stageNum) const {
    const std::vector<StageOrderEntity>& orders = Service::Stage().StageOrderRows();
    int lowest = 0, highest = 0;
    for (const StageOrderEntity& order : orders) {
        if (order.Id == stageNum) return true;
        lowest = lowest == 0 ? order.Id : std::min(lowest, order.Id);
        highest = std::max(highest, order.Id);
    }
    if (settings.fail) {
        settings.fail(orders.empty() ? "stage " + std::to_string(stageNum) + " does not exist: the stage-order table is empty"
                                     : "stage " + std::to_string(stageNum) + " does not exist: the stage-order table has stages " +
                                           std::to_string(lowest) + ".." + std::to_string(highest));
    }
    return false;
}

void InterimStageFlow::OnRoundEnd() {
    if (ended_) return;
    ended_ = true;
    // The round's report is complete once its result has been published.
    const std::shared_ptr<RoundReport> report = reportOfRound_;
    const std::function<void(const std::string&)> write = settings.report;
    Timer(0).Subscribe([report, write] {
        if (write) write(report && report->HasResult() ? report->ToJson() : std::string());
    }).AddTo(*this);
    Timer(InterimInGameSettings::kReloadDelaySeconds)
        .Subscribe([] { World::Current().LoadScene(GlobalSceneName::InGame); })
        .AddTo(*this);
}

void RegisterInterimInGameScene(World& world, InterimInGameSettings settings) {
    if (!settings.firstSeed) settings.firstSeed = Random::CurrentSeed();
    world.RegisterScene(GlobalSceneName::InGame, [settings = std::move(settings)] {
        SceneObject::Create("InterimStageFlow")->AddComponent<InterimStageFlow>()->settings = settings;
    });
}

}  // namespace quill
