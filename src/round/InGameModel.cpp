#include "round/InGameModel.h"

namespace quill {

InGameModel::InGameModel(std::optional<quill::StageOrderEntity> order) : StageOrderEntity(std::move(order)) {
    SetGameTime();
}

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
