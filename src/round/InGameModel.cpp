#include "round/InGameModel.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// A model made outside a running world (a test of its own fields) counts from 0.
long long EngineFrame() { return World::HasCurrent() ? Time::FrameCount() : 0; }

}  // namespace

InGameModel::InGameModel(std::optional<quill::StageOrderEntity> order)
    : StageOrderEntity(std::move(order)), firstFrame_(EngineFrame()) {
    SetGameTime();
}

long long InGameModel::FrameCount() const { return EngineFrame() - firstFrame_; }

InGameModel::~InGameModel() {
    InterstitialErrorStream.Dispose();
    ForceGameFinishStream.Dispose();
}

void InGameModel::SetGameTime() {
    // A stage order whose limit is not a positive number of seconds would end the round in its
    // first frame; such a record gets the default length like a missing one.
    const bool usable = StageOrderEntity && StageOrderEntity->LimitTime > 0;
    GameTime.SetValue(usable ? static_cast<float>(StageOrderEntity->LimitTime) : DefaultLimitTime);
    DefaultGameTime = GameTime.Value();
}

}  // namespace quill
