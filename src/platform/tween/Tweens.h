#pragma once
// Tweens: the functions that make tweens. Each returns a handle to a tween that plays on its
// own from the next frame (see TweenManager), with the default ease (out-quad) unless SetEase
// changes it. Transform tweens read their start value when they start (after any delay) and
// are linked to the transform, so they die with its object.
//
//   move       Move / MoveX/Y/Z (world), LocalMove / LocalMoveX/Y/Z
//   scale      Scale (vector or uniform), ScaleX/Y/Z (local scale)
//   rotate     Rotate / LocalRotate (shortest way, or through the Euler angles)
//   jump       Jump: to a point over a number of arcs of a given height
//   fade/fill  Fade (anything with Alpha/SetAlpha), Fill (FillAmount/SetFillAmount), Property
//   generic    To: any float, Vector2, Vector3 or Color through a getter and a setter
//   timing     NewSequence, DelayedCall
//   killing    Kill(target), KillAll

#include <functional>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace quill {

class Component;
class SceneObject;
class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation (never more than 180 degrees)
    FastBeyond360,  // through the Euler angles, so (0, 720, 0) turns twice around
};

namespace Tweens {

// ---- Move -----------------------------------------------------------------------------------
Tween Move(Transform& target, Vector3 to, float duration);
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);
Tween LocalMove(Transform& target, Vector3 to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);

// ---- Scale (local) --------------------------------------------------------------------------
Tween Scale(Transform& target, Vector3 to, float duration);
Tween Scale(Transform& target, float to, float duration);  // uniform
Tween ScaleX(Transform& target, float to, float duration);
Tween ScaleY(Transform& target, float to, float duration);
Tween ScaleZ(Transform& target, float to, float duration);

// ---- Rotate ---------------------------------------------------------------------------------
Tween Rotate(Transform& target, Vector3 toEulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform& target, Quaternion to, float duration);
Tween LocalRotate(Transform& target, Vector3 toEulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, Quaternion to, float duration);

// ---- Jump -----------------------------------------------------------------------------------
// Moves the world position to `to` over `duration`: horizontally and in height along a
// straight line, plus `jumps` arcs of height `power` (parabolas) on top. Relative makes `to`
// an offset from the start.
Tween Jump(Transform& target, Vector3 to, float power, int jumps, float duration);

// ---- Generic --------------------------------------------------------------------------------
// Getter and setter are called only while the tween plays; when they touch a scene object,
// SetLink it, so the tween dies with the object instead of calling into it.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

// ---- Fade and fill --------------------------------------------------------------------------
// A float property of `target` through its getter and setter. A component target is linked, so
// the tween dies with it; anything else must outlive the tween.
template <class Target, class Getter, class Setter>
Tween Property(Target& target, Getter get, Setter set, float to, float duration) {
    Target* t = &target;
    Tween tween = To([t, get] { return (t->*get)(); }, [t, set](float v) { (t->*set)(v); }, to, duration);
    if constexpr (std::is_base_of_v<Component, Target>) tween.SetLink(t);
    return tween;
}
// Opacity of anything with `float Alpha()` and `void SetAlpha(float)` (opacity group, image, text).
template <class Target>
Tween Fade(Target& target, float to, float duration) {
    return Property(target, &Target::Alpha, &Target::SetAlpha, to, duration);
}
// Fill amount (0..1) of anything with `float FillAmount()` and `void SetFillAmount(float)`.
template <class Target>
Tween Fill(Target& target, float to, float duration) {
    return Property(target, &Target::FillAmount, &Target::SetFillAmount, to, duration);
}

// ---- Timing ---------------------------------------------------------------------------------
Sequence NewSequence();
// Runs `callback` after `seconds` (game time unless SetRealTime); killing it cancels the call.
Tween DelayedCall(float seconds, std::function<void()> callback);

// ---- Killing --------------------------------------------------------------------------------
int Kill(const Component& target, bool complete = false);   // tweens linked to the component
int Kill(const SceneObject& target, bool complete = false); // ... to any component of it
void KillAll();

}  // namespace Tweens
}  // namespace quill
