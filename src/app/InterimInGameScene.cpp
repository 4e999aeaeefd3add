#include "app/InterimInGameScene.h"

#include "common/GlobalEventName.h"
#include "common/GlobalSceneName.h"
#include "common/ResourcesData.h"
#include "common/Service.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/World.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterPresenter.h"
#include "app/autoplay/RoundReport.h"
#include "app/autoplay/RoundScene.h"
#include "screens/BuiltInResources.h"
#include "screens/VelPopupManager.h"
#include "services/GimmickService.h"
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

    round_ = std::make_shared<RoundScene>(RoundScene::OfBootedGame{}, *order);
    BuildCourse();
    round_->UseTemplateCharacters();
    const StageRig rig = BuildStageRig();
    // As the scene's set-up does: the course's pick-ups, with its side guards hidden until play
    // (after the cameras, which an indoor course moves).
    // A chosen stage shows the gimmicks its season has brought by then, owned or not (for the
    // round only: the player record is left as it is), so a tester sees a season's course.
    if (StageItemManager* items = StageItemManager::I()) {
        if (settings.stage > 0) items->Init(Service::Gimmick().GetSeasonGimmickList(stage.GetSeasonId(stageNum)));
        else items->Init();
    }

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
    if (CharacterPresenter* player = round_->Player()) AimStageRig(rig, *player->GetTransform());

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

void InterimStageFlow::BuildCourse() {
    // The course resource of the stage as the first child of "Stage"; the built-in arena stands
    // in for a missing one so the round can still be played.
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
    if (!settings.firstSeed) settings.firstSeed = Random::CurrentSeed();
    world.RegisterScene(GlobalSceneName::InGame, [settings = std::move(settings)] {
        SceneObject::Create("InterimStageFlow")->AddComponent<InterimStageFlow>()->settings = settings;
    });
}

}  // namespace quill
