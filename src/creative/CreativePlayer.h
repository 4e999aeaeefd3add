#pragma once
// CreativePlayer: the player's character in a recording scene. Init moves it to the tag and
// layer "CreativePlayer" (so the scripted chasers find it and the round's own catch rules do
// not), switches off its child capsule collider and gives it a trigger capsule of radius 0.5
// and height 2. TookInjection is the fall-down shot: the player is put where `gameOverTrn_`
// stands, turned to its catcher, plays "FallDown" and sinks by 0.55 over 0.4 s.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class Transform;

class CreativePlayer final : public Component {
    QUILL_COMPONENT(CreativePlayer)
public:
    static constexpr float kTriggerRadius = 0.5f;
    static constexpr float kTriggerHeight = 2;
    static constexpr float kFallDepth = 0.55f;
    static constexpr float kFallSeconds = 0.4f;

    Ref<Transform> gameOverTrn_;   // where the player lies after the catch

    void Init();
    void TookInjection(const Transform& doctorTrn);
    void RemapReferences(const RefMap& map) override;
};

}  // namespace quill
