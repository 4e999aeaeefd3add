#include "world/SpringAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/tween/Tweens.h"
#include "round/RunningRound.h"

namespace quill {

void SpringAnimation::Init() {
    if (Transform* button = button_.Get()) buttonOriginalPosY_ = button->LocalPosition().y;
    if (Transform* spring = spring_.Get()) springOriginalScaleZ_ = spring->LocalScale().z;
    Compress();
}

void SpringAnimation::Compress() {
    if (Transform* button = button_.Get()) {
        Vector3 p = button->LocalPosition();
        p.y = 0;
        button->SetLocalPosition(p);
    }
    if (Transform* spring = spring_.Get()) {
        Vector3 s = spring->LocalScale();
        s.z = 0;
        spring->SetLocalScale(s);
    }
}

void SpringAnimation::SetPadTriggerEnabled(bool enabled) {
    // The jump item's trigger sits on the pad's parent object.
    SceneObject* pad = Owner()->Parent();
    if (pad == nullptr) return;
    if (CapsuleCollider* trigger = pad->GetComponent<CapsuleCollider>()) trigger->SetEnabled(enabled);
}

Routine SpringAnimation::Animate() {
    SetPadTriggerEnabled(false);
    if (Transform* button = button_.Get())
        Tweens::LocalMoveY(*button, buttonOriginalPosY_, animationTime_).SetEase(Ease::OutElastic);
    Tween spring;
    if (Transform* springTransform = spring_.Get())
        spring = Tweens::ScaleZ(*springTransform, springOriginalScaleZ_, animationTime_).SetEase(Ease::OutElastic);
    else
        spring = Tweens::DelayedCall(animationTime_, [] {});
    // The wait is a named local: GCC 12 destroys a lambda temporary inside a co_await expression
    // twice, and this one holds the tween.
    WaitForCondition springing = WaitWhile([spring] { return spring.IsActive() && !spring.IsComplete(); });
    co_await springing;
    if (RunningRound::IsFinishing()) co_return;  // the pad stays out and off
    Compress();
    SetPadTriggerEnabled(true);
}

void SpringAnimation::RemapReferences(const RefMap& map) {
    map.Remap(button_);
    map.Remap(spring_);
}

}  // namespace quill
