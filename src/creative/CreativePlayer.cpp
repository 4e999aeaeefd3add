/*
 * Readies the player for the recording scene and stages its fall: Init gives it its tag, layer and
 * trigger, and TookInjection poses it before the fall starts.
 */
#include "creative/CreativePlayer.h"

#include "common/GlobalInGameTag.h"
#include "creative/CreativeColliders.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/RoundLayers.h"

namespace quill {

void CreativePlayer::RemapReferences(const RefMap& map) { map.Remap(gameOverTrn_); }

void CreativePlayer::Init() {
    SceneObject& owner = *Owner();
    owner.SetTag(GlobalInGameTag::CreativePlayer);
    RoundLayers::SetCharacterLayer(owner, true);   // "CreativePlayer" in creative mode
    DisableChildCapsule(owner);
    AddTriggerCapsule(owner, kTriggerRadius, kTriggerHeight);
}

void CreativePlayer::TookInjection(const Transform& doctorTrn) {
    Transform& self = *GetTransform();
    // Without a lying place the player falls where it stands. The move comes first so that LookAt
    // turns from the final spot.
    if (const Transform* lying = gameOverTrn_.Get()) self.SetPosition(lying->Position());
    const Vector3 catcher = doctorTrn.Position();
    // Giving the target the player's own height keeps the player level as it turns.
    self.LookAt(Vector3{catcher.x, self.Position().y, catcher.z});
    if (auto* animator = Owner()->GetComponent<CharacterAnimator>()) animator->Play("FallDown");
    Tweens::MoveY(self, self.Position().y - kFallDepth, kFallSeconds).SetEase(Ease::Linear);
}

}  // namespace quill
