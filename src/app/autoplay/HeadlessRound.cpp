/*
 * Builds an arena round in a fresh world, steps it frame by frame until the report has a result or
 * the frame limit is reached, and returns the report either way.
 */
#include "app/autoplay/HeadlessRound.h"

#include <algorithm>
#include <memory>

#include "bot/AutoplayBot.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "round/InGameModel.h"
#include "app/autoplay/RoundBalance.h"
#include "app/autoplay/RoundReport.h"
#include "bot/NpcAutopilot.h"
#include "common/GlobalParameter.h"

namespace quill {
// The game member is declared before round, so the services exist by the time RoundSetup is
// constructed.
ArenaRound::ArenaRound(const HeadlessRoundSettings& settings)
    : game(RoundBalance::Tables()), round(RoundBalance::Order()) {
    round.Course().Arena(settings.boxes, std::max(settings.chasers, settings.escapers));
    game.SetLineUp(round.Order().StageId, settings.chasers, settings.escapers);
    round.Order().LimitTime = settings.limitTime;
}

std::string PlayHeadlessRound(const HeadlessRoundSettings& settings) {
    // Declared first so that it is destroyed last, after the arena, report and autopilot that work
    // in it.
    World world;
    Random::Seed(settings.seed);
    RoundRandom::Seed(settings.seed);
    auto arena = std::make_unique<ArenaRound>(settings);
    arena->round.Start(settings.side);
    RoundReport report(arena->round, settings.seed);
    NpcAutopilot autopilot(arena->round);  // the NPCs
    if (settings.autoplay) SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();  // the player
    // A limitTime of 45 allows 105 seconds' worth of frames, so a round that never gets a result
    // still ends.
    const int limit = static_cast<int>((settings.limitTime + 60) / GlobalParameter::FrameTime);
    for (int frame = 0; frame < limit && !report.HasResult(); ++frame) world.Step(GlobalParameter::FrameTime);
    return report.ToJson();
}

}  // namespace quill
