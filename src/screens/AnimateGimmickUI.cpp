/*
 * Starts two endless motions on an icon, a turn applied each frame and a looping vertical tween,
 * with Init as the entry point for both.
 */
#include "screens/AnimateGimmickUI.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/tween/Tweens.h"

namespace quill {

void AnimateGimmickUI::Init(bool isNext) {
    if (!transform_) transform_ = GetTransform();
    Transform* icon = transform_.Get();
    if (icon == nullptr) return;

    const Ref<Transform> target(icon);
    EveryUpdate()
        .Subscribe([target] {
            if (Transform* t = target.Get())
                t->Rotate({0, kTurnDegreesPerSecond * World::Current().Clock().deltaTime, 0});
        })
        .AddTo(*this);

    const float startY = icon->LocalPosition().y;
    const float drop = isNext ? kNextDrop : kOtherDrop;
    // Yoyo runs every second loop backwards, so with isNext an icon starting at 50 swings between
    // 50 and 40.
    Tweens::LocalMoveY(*icon, startY - drop, kBobSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(TweenCore::kInfiniteLoops, LoopType::Yoyo);
}

}  // namespace quill
