#pragma once
// NpcElement: one NPC's control record, owned by its character model. Carries both of the
// NPC's movement records, whatever side it starts on, and its current chase target. The
// targeting timers and escape targets of NPC control join this class with NPC control.

#include <optional>

#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "platform/core/Ref.h"

namespace quill {

class CharacterModel;
class CharacterTransform;
class IInput;
class LocatorHUD;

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
    Ref<CharacterTransform> ChaseTargetTransform;      // the escaper being chased

private:
    CharacterModel* _model;
};

}  // namespace quill
