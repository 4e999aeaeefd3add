#include "screens/InterimInGameScene.h"

#include "app/GlobalEventName.h"
#include "app/GlobalSceneName.h"
#include "app/ResourcesData.h"
#include "app/Service.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterPresenter.h"
#include "round/headless/Autopilot.h"
#include "round/headless/RoundReport.h"
#include "round/headless/RoundScene.h"
#include "screens/BuiltInResources.h"
#include "screens/VelPopupManager.h"
#include "services/PlayerService.h"
#include "services/StageService.h"
#include "world/StageItemManager.h"
#include "world/StageRig.h"

namespace quill {
namespace {

constexpr int kFallbackCourseBoxes = 60;

}  // namespace

void InterimStageFlow::Start() {
    // As the scene's set-up does: the stage-order record of the player's stage.
    StageService& stage = Service::Stage();
    const StageOrderEntity* order = stage.GetStageOrderEntityByPlayerStageNum(Service::Player().CurrentStageNum());
    if (order == nullptr) return;  // no stage order at all: nothing to play
    if (!stage.NowParkourStageEntity) {
        if (const ParkourStageEntity* course = stage.GetUnlockStageEntityByOrder(*order))
            stage.NowParkourStageEntity = *course;
    }
    stage.NowStageOrderEntity = *order;

    const int round = (*settings.rounds)++;
    seed_ = settings.firstSeed.value_or(Random::CurrentSeed()) + static_cast<uint64_t>(round);
    if (settings.firstSeed) Random::Seed(seed_);

    round_ = std::make_shared<RoundScene>(RoundScene::OfBootedGame{}, *order);
    BuildCourse();
    const StageRig rig = BuildStageRig();
    // As the scene's set-up does: the course's pick-ups, with its side guards hidden until play
    // (after the cameras, which an indoor course moves).
    if (StageItemManager* items = StageItemManager::I()) items->Init();

    // As the start button does under the new home screen: an escape start.
    if (Service::Player().LastSendStartOrderId() != order->Id) {
        Service::Player().SetLastSendStartOrderId(order->Id);
        Service::Analytics().SendStartStage(order->Id);
    }
    Service::Ad().AutoAdStream.Dispose();
    round_->Start(StartType::Escape);
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->HideKey();
        popups->HideWallet();
        popups->HideSetting();
    }
    if (CharacterPresenter* player = round_->Player()) AimStageRig(rig, *player->GetTransform());

    reportOfRound_ = std::make_shared<RoundReport>(*round_, seed_);
    // The NPCs are the round's own NPC control's; the autopilot only stands in for the player.
    if (settings.steerPlayer) autopilot_ = std::make_shared<Autopilot>(*round_, true, NpcSteering::NpcControl);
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

void InterimStageFlow::BuildCourse() {
    // The course resource of the stage, under "Stage"; until course resources exist, the
    // built-in arena stands in for a missing one so the round can still be played.
    const std::optional<ParkourStageEntity>& course = Service::Stage().NowParkourStageEntity;
    const SceneObject* original =
        course ? LoadBuiltInTemplate(std::string(ResourcesData::StagePath) + "/" + course->TemplateName) : nullptr;
    if (original != nullptr) {
        round_->Course().Adopt(*original);
        return;
    }
    round_->Course().Arena(kFallbackCourseBoxes);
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
    world.RegisterScene(GlobalSceneName::InGame, [settings = std::move(settings)] {
        SceneObject::Create("InterimStageFlow")->AddComponent<InterimStageFlow>()->settings = settings;
    });
}

}  // namespace quill
