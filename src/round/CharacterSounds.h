#pragma once
// CharacterSounds: what a character sounds like as it plays — footsteps while it runs, and a
// sound as it jumps, is launched by a pad, lands, climbs, vaults, catches or is caught, takes a
// speed-up, the coin magnet or invisibility, or warps. The player's character is heard at full
// volume; an NPC only for its catches, more quietly. It listens to the character's model and
// changes nothing in it. Added by the character's presenter after the model exists.
//
//   Init(model)   subscribes to the model's state and effect flags
//   StepInterval / WarpDistance   the running rhythm; a one-frame move this long is a warp

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "round/CharacterStateType.h"

namespace quill {

class CharacterModel;

class CharacterSounds final : public Component {
    QUILL_COMPONENT(CharacterSounds)
public:
    static constexpr float StepInterval = 0.28f;     // seconds between footsteps at a run
    static constexpr float WarpDistance = 3.0f;      // units moved in one frame by a warp
    static constexpr float NpcVolume = 0.45f;

    void Init(std::shared_ptr<CharacterModel> model);
    void Update() override;

private:
    void OnState(CharacterStateType state);
    void Play(const char* name, float volume = 1.0f) const;
    bool Running() const;

    std::shared_ptr<CharacterModel> model_;
    CharacterStateType previous_ = CharacterStateType::Ready;
    float stepClock_ = 0;
    Vector3 lastPosition_;
    bool placed_ = false;
};

}  // namespace quill
