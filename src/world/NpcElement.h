#pragma once
// NpcElement: one NPC's control record, owned by its character model. Carries both of the
// NPC's movement records, whatever side it starts on, the timers and intervals of its target
// searches, and its current targets: the escaper it chases, the item it runs to.

#include <optional>

#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "platform/core/Ref.h"

namespace quill {

class CharacterModel;
class CharacterTransform;
class IInput;
class LocatorHUD;
class Transform;

class NpcElement {
public:
    explicit NpcElement(CharacterModel& model) : _model(&model) {}

    // Looks up the NPC's records by its NPC id; both stay empty unless the whole chain exists.
    void Init();

    int CharacterId() const;
    IInput* Input() const;
    CharacterTransform* MyTransform() const;
    LocatorHUD* LocatorHud() const;
    CharacterModel& Model() const { return *_model; }

    std::optional<ParkourNpcChaseEntity> ChaseEntity;
    std::optional<ParkourNpcEscapeEntity> EscapeEntity;
    float ChaseSearchTimer = 0;                     // seconds since the timer last chose a chase target
    float EscapeSearchTimer = 0;                    // seconds since the escape target was chosen
    float ChaseSearchInterval = 0;                  // current interval between chase searches
    float EscapeSearchInterval = 0;                 // current interval between escape searches
    Ref<CharacterTransform> ChaseTargetTransform;   // the escaper being chased
    Ref<Transform> EscapeTargetTransform;           // the item the escaper runs to

private:
    CharacterModel* _model;
};

}  // namespace quill
