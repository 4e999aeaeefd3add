#include "app/autoplay/ContentRound.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/autoplay/BootlessGame.h"
#include "common/GlobalParameter.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "bot/AutoplayBot.h"
#include "master/MasterPack.h"
#include "master/lint/MasterLint.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/reactive/MessageBroker.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/CharacterTransform.h"
#include "round/GroundProbe.h"
#include "round/InGameModel.h"
#include "app/autoplay/RoundReport.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "storage/PlayerDataStore.h"
#include "world/NpcElement.h"
#include "world/StageWorld.h"
#include "world/setup/RoundSetup.h"
#include "world/templates/WorldTemplates.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

constexpr float kStandStillDistance = 0.5f;  // moving less than this counts as running on the spot

float ParameterOf(const GameContent& content, const std::string& key) {
    float value = 0;
    for (const ParameterEntity& row : content.master.ParameterList)
        if (row.Keyword == key) value = row.Number;  // a later row wins, as in the game
    return value;
}

// Whether a state is meant to carry the character somewhere: running on the ground or on top,
// jumping, climbing, vaulting. Standing, catching, being caught and the finish are not.
bool MeantToMove(CharacterStateType state) {
    switch (state) {
        case CharacterStateType::Normal:
        case CharacterStateType::HigherNormal:
        case CharacterStateType::Jump:
        case CharacterStateType::GimmickJump:
        case CharacterStateType::Climb:
        case CharacterStateType::Vault:
            return true;
        default:
            return false;
    }
}

// An NPC chaser that sees no escaper (every one left is invisible) runs on in its last
// direction, into a guard if that is where it points, until one shows again: it is not stuck.
bool HasNobodyToChase(const CharacterModel& model) {
    if (model.IsPlayer || model.CurrentMoveType != CharacterMoveType::Chase) return false;
    const std::shared_ptr<NpcElement> npc = NpcElementOf(model);
    return npc != nullptr && !npc->ChaseTargetTransform;
}

// How long each character has spent in states meant to move it without getting anywhere (a
// runner pressed into a corner, a jump hanging on an edge). The time goes on across changes
// between such states, so a character that flips between running and jumping on the spot is
// caught too; it starts again when the character gets further than kStandStillDistance or
// rightly stands (the countdown, a catch, the half-time break, a chaser's resume countdown, a
// chaser with nobody to chase).
class StandStillWatch {
public:
    void Look(RoundSetup& scene, double now, ContentRoundResult& result) {
        const InGameModel& round = scene.Model();
        const bool playing = round.CurrentInGameState.Value() == InGameStateType::Play && !round.IsHalfTime;
        for (CharacterPresenter* character : scene.Characters()) {
            const CharacterModel& model = *character->Model;
            const CharacterStateType state = model.CurrentStateType.Value();
            result.states.insert(state);
            const Vector3 at = character->GetTransform()->Position();
            const bool chaser = model.CurrentMoveType == CharacterMoveType::Chase;
            const bool mayStand = !playing || (chaser && round.IsHalfCountDown) || !MeantToMove(state) || HasNobodyToChase(model);
            Anchor& anchor = anchors_[model.CharacterID];
            if (mayStand || !anchor.set || Vector3::Distance(at, anchor.at) > kStandStillDistance) {
                anchor = {true, at, now};
                continue;
            }
            const double still = now - anchor.since;
            if (still > result.longestStandStill) {
                result.longestStandStill = still;
                char where[200];
                std::snprintf(where, sizeof where, "character %d (%s %s, %s) at (%.1f, %.1f, %.1f)", model.CharacterID,
                              model.IsPlayer ? "player" : "npc", chaser ? "chaser" : "escaper", ToString(state), at.x,
                              at.y, at.z);
                result.standStillAt = where;
            }
        }
    }

private:
    struct Anchor {
        bool set = false;
        Vector3 at;
        double since = 0;
    };
    std::map<int, Anchor> anchors_;
};

std::string Whereabouts(const CharacterModel& model, Vector3 at, float aboveGround) {
    char where[200];
    std::snprintf(where, sizeof where, "character %d (%s %s, %s) at (%.1f, %.1f, %.1f), %.2f above the ground",
                  model.CharacterID, model.IsPlayer ? "player" : "npc",
                  model.CurrentMoveType == CharacterMoveType::Chase ? "chaser" : "escaper",
                  ToString(model.CurrentStateType.Value()), at.x, at.y, at.z, aboveGround);
    return where;
}

bool IsRunning(CharacterStateType state) {
    return state == CharacterStateType::Normal || state == CharacterStateType::HigherNormal;
}

// How long each character runs with its feet above the ground under it (running states have no
// gravity, so nothing would bring it down), and, at the result, who lies caught or stands
// finished in the air. A runner past an edge is above the ground until its ray sees the edge
// and it jumps: that takes a few frames, which kRunInAirLimit allows.
class AirWatch {
public:
    void Look(RoundSetup& scene, double now, ContentRoundResult& result) {
        for (CharacterPresenter* character : scene.Characters()) {
            const CharacterModel& model = *character->Model;
            const Vector3 at = character->GetTransform()->Position();
            double& since = airborneSince_[model.CharacterID];
            if (!IsRunning(model.CurrentStateType.Value())) {
                since = -1;
                continue;
            }
            const float above = GroundProbe::HeightAboveGround(at);
            if (above <= kAirTolerance) {
                since = -1;
                continue;
            }
            if (since < 0) since = now;
            const double inAir = now - since + GlobalParameter::FrameTime;  // this frame counts
            if (inAir > result.longestRunInAir) {
                result.longestRunInAir = inAir;
                result.runInAirAt = Whereabouts(model, at, above);
            }
        }
    }
    // Caught and finished bodies at the result.
    static void LookAtTheEnd(RoundSetup& scene, ContentRoundResult& result) {
        for (CharacterPresenter* character : scene.Characters()) {
            const CharacterModel& model = *character->Model;
            const CharacterStateType state = model.CurrentStateType.Value();
            if (!model.IsDead && state != CharacterStateType::Caught && state != CharacterStateType::Finish) continue;
            const Vector3 at = character->GetTransform()->Position();
            // A caught body sinks into what it lies on (by up to 0.65): the ground is looked for
            // from above that.
            const std::optional<float> ground = GroundProbe::GroundBelow(at, GroundProbe::kFootRadius, kBodyProbeHeight);
            const float above = ground ? at.y - *ground : 0.0f;
            if (above > kAirTolerance) result.bodiesInAir.push_back(Whereabouts(model, at, above));
        }
    }

private:
    static constexpr float kBodyProbeHeight = 1.5f;
    std::map<int, double> airborneSince_;
};

}  // namespace

std::optional<GameContent> GameContent::Read(const fs::path& folder, const std::string& env, std::string& error) {
    const fs::path overlay = env.empty() || env == "prd" ? fs::path() : folder / "env" / env;
    const auto tables = ReadMasterFolder(folder, overlay, error);
    if (!tables) return std::nullopt;
    GameContent content;
    ReadMasterModel(*tables, content.master);
    return content;
}

const StageOrderEntity* GameContent::Order(int32_t stageNumber) const {
    for (const StageOrderEntity& order : master.StageOrderList)
        if (order.Id == stageNumber) return &order;
    return nullptr;
}

std::vector<ParkourGimmickEntity> GameContent::GimmicksOwnedIn(int32_t season) const {
    VelDataManagerModel tables = master;
    PlayerDataStore nobody;
    std::vector<ParkourGimmickEntity> owned;
    for (const ParkourGimmickEntity* gimmick : GimmickService(tables, nobody).GetSeasonGimmickList(season))
        owned.push_back(*gimmick);
    return owned;
}

ContentRoundResult PlayContentRound(const GameContent& content, const ContentRoundSettings& settings) {
    ContentRoundResult result;
    const StageOrderEntity* order = content.Order(settings.stageNumber);
    const ParkourStageEntity* course = nullptr;
    for (const ParkourStageEntity& stage : content.master.StageList)
        if (order != nullptr && stage.Id == order->StageId) course = &stage;
    if (RoundSetup::CourseAsset(course) == nullptr) {
        result.report = nlohmann::json{{"stage", settings.stageNumber}, {"error", "no stage order or course"}}.dump();
        return result;
    }

    World world;
    Random::Seed(settings.seed);
    RoundRandom::Seed(settings.seed);
    WorldTemplates::EnsureRegistered(VelResource::Registry());
    // The stage's master data and the services over it.
    VelDataManagerModel tables = content.master;
    std::erase_if(tables.ParkourNpcAppearList, [&](const ParkourNpcAppearEntity& row) { return row.StageId != order->StageId; });
    BootlessGame game(tables);
    GimmickService& gimmicks = game.OwnGimmicks();
    // The season as the game reckons it, over the stage's parameters.
    result.season = Service::Stage().GetSeasonId(order->Id);
    for (const ParkourGimmickEntity* gimmick : gimmicks.GetSeasonGimmickList(result.season))
        gimmicks.CreatePlayerGimmick(gimmick->Id);
    Service::Player().SetPlayerSkinId(static_cast<int32_t>(ParameterOf(content, "default_skin_id")));

    // The round on the stage's course, with its items and the characters as the templates give them.
    auto scene = std::make_unique<RoundSetup>(*order);
    scene->PrepareCourse(course, RoundRig::None);
    scene->Start(settings.side);
    RoundReport report(*scene, settings.seed);
    if (settings.autoplay) SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();

    StandStillWatch watch;
    AirWatch air;
    const int limit = static_cast<int>((order->LimitTime + 60) / GlobalParameter::FrameTime);
    for (int frame = 0; frame < limit && !report.HasResult(); ++frame) {
        world.Step(GlobalParameter::FrameTime);
        watch.Look(*scene, Time::Now(), result);
        air.Look(*scene, Time::Now(), result);
    }
    if (report.HasResult()) AirWatch::LookAtTheEnd(*scene, result);
    result.report = report.ToJson();
    result.finished = report.HasResult();
    const nlohmann::json line = nlohmann::json::parse(result.report);
    result.cleared = line.value("result", "") == "Clear";
    result.playedSeconds = line.value("played_seconds", 0.0);
    return result;
}

}  // namespace quill
