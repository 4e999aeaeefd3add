/*
 * Seeds both random sources, then builds and starts the arena round, and creates the report, the
 * NPC autopilot and, if asked, the bot on top of the running round.
 */
#include "app/autoplay/ShownRound.h"

#include "app/autoplay/RoundReport.h"
#include "bot/AutoplayBot.h"
#include "bot/NpcAutopilot.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace quill {

ShownRound::ShownRound(const HeadlessRoundSettings& settings) {
    Random::Seed(settings.seed);
    RoundRandom::Seed(settings.seed);
    arena_ = std::make_unique<ArenaRound>(settings);
    arena_->round.BuildRig();
    arena_->round.Start(settings.side);
    report_ = std::make_unique<RoundReport>(arena_->round, settings.seed);
    autopilot_ = std::make_unique<NpcAutopilot>(arena_->round);
    if (settings.autoplay) SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();
}

ShownRound::~ShownRound() = default;

bool ShownRound::Over() const {
    if (!report_->HasResult()) return false;
    // The hold is counted from the first call that finds a result: seen at 10.0, it gives true
    // from 12.0.
    if (resultAt_ < 0) resultAt_ = Time::Now();
    return Time::Now() - resultAt_ >= ResultHoldSeconds;
}

}  // namespace quill
