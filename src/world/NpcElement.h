#pragma once
// NpcElement: one NPC's control record, kept on its character model (CharacterModel::NpcControl,
// read back with NpcElementOf). Reads the NPC's movement records from the model (both of them,
// whatever side it starts on) and holds the timers and intervals of its target searches and its
// current targets: the escaper it chases, the item it runs to.

#include <optional>

#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "platform/core/Ref.h"
#include "round/CharacterModel.h"

namespace quill {

class CharacterTransform;
class IInput;
class LocatorHUD;
class Transform;

class NpcElement final : public NpcControlState {
public:
    explicit NpcElement(CharacterModel& model) : model_(&model) {}

    int CharacterId() const;
    IInput* Input() const;
    CharacterTransform* MyTransform() const;
    LocatorHUD* LocatorHud() const;
    CharacterModel& Model() const { return *model_; }
    const std::optional<ParkourNpcChaseEntity>& ChaseEntity() const { return model_->NpcChaseRecord; }
    const std::optional<ParkourNpcEscapeEntity>& EscapeEntity() const { return model_->NpcEscapeRecord; }

    float ChaseSearchTimer = 0;                     // seconds since the timer last chose a chase target
    float EscapeSearchTimer = 0;                    // seconds since the escape target was chosen
    float ChaseSearchInterval = 0;                  // current interval between chase searches
    float EscapeSearchInterval = 0;                 // current interval between escape searches
    Ref<CharacterTransform> ChaseTargetTransform;   // the escaper being chased
    Ref<Transform> EscapeTargetTransform;           // the item the escaper runs to

private:
    CharacterModel* model_;
};

}  // namespace quill
