#pragma once
// State handed between the home screen, the round and the result flow. This is the part the
// round reads and writes: the chosen start mode, the boosted start, and the current stage
// order. The stage and season look-ups join this class with the stage service itself. Like
// the whole service, a new instance starts with zeros, false and null.

#include <optional>

#include "master/entities/StageOrderEntity.h"

namespace quill {

enum class StartType { Chase = 0, Escape = 1 };

class StageService {
public:
    std::optional<StageOrderEntity> NowStageOrderEntity;  // order record of the current stage
    bool IsBoostStart = false;                            // started with the boosted escape start
    quill::StartType StartType = quill::StartType::Chase;  // mode chosen for the round
};

}  // namespace quill
