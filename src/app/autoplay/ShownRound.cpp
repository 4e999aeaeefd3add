#include "app/autoplay/ShownRound.h"

#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "round/CharacterPresenter.h"
#include "bot/Autopilot.h"
#include "app/autoplay/RoundReport.h"
#include "app/autoplay/RoundScene.h"

namespace quill {

ShownRound::ShownRound(const HeadlessRoundSettings& settings) {
    Random::Seed(settings.seed);
    RoundRandom::Seed(settings.seed);
    rig_ = BuildStageRig();
    scene_ = std::make_unique<RoundScene>();
    PlaceLineUp(*scene_, settings);
    scene_->Start(settings.side);
    if (CharacterPresenter* player = scene_->Player()) AimStageRig(rig_, *player->GetTransform());
    report_ = std::make_unique<RoundReport>(*scene_, settings.seed);
    autopilot_ = std::make_unique<Autopilot>(*scene_, settings.autoplay);
}

ShownRound::~ShownRound() = default;

bool ShownRound::Over() const {
    if (!report_->HasResult()) return false;
    if (resultAt_ < 0) resultAt_ = Time::Now();
    return Time::Now() - resultAt_ >= ResultHoldSeconds;
}

}  // namespace quill
