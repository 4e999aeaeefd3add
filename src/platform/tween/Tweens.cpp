/*
 * Creates the tweens game code asks for. Each creator builds a core of a fitting kind, and Start
 * gives it a duration, registers it with the current world's manager and links it to its transform
 * if it has one. Nothing is read at creation: a core captures its start value in Startup, once the
 * delay is over, and Render then blends from there to the end value by the eased progress.
 * Settings chained on the returned handle come after the manager's defaults and replace them.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace quill {
namespace {

// ---- Interpolation (unclamped: back and elastic eases overshoot) -------------------------

float Blend(float a, float b, float k) { return a + (b - a) * k; }
Vector2 Blend(Vector2 a, Vector2 b, float k) { return {Blend(a.x, b.x, k), Blend(a.y, b.y, k)}; }
Vector3 Blend(Vector3 a, Vector3 b, float k) { return Vector3::LerpUnclamped(a, b, k); }
Color Blend(Color a, Color b, float k) {
    return {Blend(a.r, b.r, k), Blend(a.g, b.g, k), Blend(a.b, b.b, k), Blend(a.a, b.a, k)};
}
float Offset(float a, float b) { return a + b; }
Vector2 Offset(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
Vector3 Offset(Vector3 a, Vector3 b) { return a + b; }
Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A rotation as an angle (degrees, 0..180) about an axis, taking the shorter way round.
void ToAngleAxis(Quaternion q, float& angle, Vector3& axis) {
    q = q.Normalized();
    // q and -q are the same rotation, and w >= 0 picks the one of at most 180 degrees: w = -0.5
    // stands for 240 degrees and becomes 0.5, which is 120 the other way.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
    angle = 2 * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // s is the sine of half the angle. Near 0 the axis is undefined and the division would blow
    // up, so a fixed axis stands in; the angle is close to 0 anyway.
    axis = s < 1e-6f ? Vector3::Up() : Vector3(q.x / s, q.y / s, q.z / s);
}

// ---- Tween kinds ---------------------------------------------------------------------------

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(to) {}

private:
    void Startup() override {
        start_ = getter_();
        // Turns the offset into an absolute end value, which is right only because Startup runs
        // once: start 3 with offset 2 gives 5.
        if (relative) end_ = Offset(start_, end_);
    }
    void Render(float position) override {
        const float k = duration > 0 ? EaseValue(ease, position / duration) : 1.0f;
        setter_(Blend(start_, end_, k));
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// Turns a transform either by one angle about one axis or by blending Euler angles; Startup
// prepares both and mode_ picks one in Render. target_ is a plain reference, so the link made by
// Start is needed to stop the tween once the transform is destroyed.
class RotationTween final : public TweenCore {
public:
    RotationTween(Transform& target, bool local, Quaternion to, Vector3 toEuler, RotateMode mode)
        : target_(target), local_(local), end_(to), endEuler_(toEuler), mode_(mode) {}

private:
    Quaternion Read() const { return local_ ? target_.LocalRotation() : target_.Rotation(); }
    void Write(Quaternion q) const { local_ ? target_.SetLocalRotation(q) : target_.SetRotation(q); }

    void Startup() override {
        start_ = Read();
        startEuler_ = start_.EulerAngles();
        if (relative) {
            end_ = start_ * end_;
            endEuler_ = startEuler_ + endEuler_;
        }
        // The turn that leads from start to end: start_ multiplied by it gives end_, so Render can
        // apply just a share of the angle.
        ToAngleAxis(Quaternion::Inverse(start_) * end_, angle_, axis_);
    }
    void Render(float position) override {
        const float k = duration > 0 ? EaseValue(ease, position / duration) : 1.0f;
        // Euler angles keep full turns: 0 to 720 degrees goes round twice, while as a quaternion
        // 720 equals 0 and the other branch would not move.
        if (mode_ == RotateMode::FastBeyond360)
            Write(Quaternion::Euler(Blend(startEuler_, endEuler_, k)));
        else
            Write(start_ * Quaternion::AngleAxis(angle_ * k, axis_));
    }

    Transform& target_;
    bool local_;
    Quaternion start_, end_;
    Vector3 startEuler_, endEuler_;
    RotateMode mode_;
    float angle_ = 0;
    Vector3 axis_ = Vector3::Up();
};

// Adds hops to a straight move. The line from start to end is blended first and the arc is added
// to its y, so the landings between jumps lie on that line.
class JumpTween final : public TweenCore {
public:
    JumpTween(Transform& target, Vector3 to, float power, int jumps)
        : target_(target), end_(to), power_(power), jumps_(std::max(1, jumps)) {}

private:
    void Startup() override {
        start_ = target_.Position();
        if (relative) end_ = start_ + end_;
    }
    void Render(float position) override {
        const float k = duration > 0 ? EaseValue(ease, position / duration) : 1.0f;
        // Each arc is a parabola 4u(1-u) over its share of the progress.
        const float along = std::clamp(k, 0.0f, 1.0f) * static_cast<float>(jumps_);
        // The fraction inside the current arc. With 2 jumps, progress 0.25 gives along 0.5, u 0.5
        // and an arc of 1, the full power; progress 0.5 gives u 0, a landing.
        const float u = along - std::floor(along);
        const float arc = k >= 1.0f || k <= 0.0f ? 0.0f : 4 * u * (1 - u);
        Vector3 p = Vector3::LerpUnclamped(start_, end_, k);
        p.y += power_ * arc;
        target_.SetPosition(p);
    }

    Transform& target_;
    Vector3 start_;
    Vector3 end_;
    float power_;
    int jumps_;
};

// Shows nothing and only lets time pass until its callbacks are due, which is what DelayedCall
// needs.
class IntervalTween final : public TweenCore {
    void Render(float) override {}
};

// ---- Making and registering --------------------------------------------------------------

TweenManager& Manager() { return World::Current().System<TweenManager>(); }

// Add runs before the handle is returned because it sets the default ease, which a chained SetEase
// must be able to replace. The manager holds its own shared pointer, so dropping the returned
// handle does not stop the tween. A negative duration becomes 0.
Tween Start(std::shared_ptr<TweenCore> core, float duration, Component* link) {
    core->duration = std::max(0.0f, duration);
    Manager().Add(core);
    Tween tween(std::move(core));
    if (link != nullptr) tween.SetLink(link);
    return tween;
}

template <class T>
Tween StartValue(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                 Component* link) {
    return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to), duration, link);
}

// One axis of a vector property of a transform.
Tween AxisTween(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), int axis,
                float to, float duration) {
    Transform* target = &t;
    return StartValue<float>(
        [target, get, axis] {
            Vector3 value = (target->*get)();
            return Axis(value, axis);
        },
        [target, get, set, axis](float v) {
            // The whole vector is read again on every step and only one axis replaced, so MoveX
            // and MoveY can run on one transform together.
            Vector3 value = (target->*get)();
            Axis(value, axis) = v;
            (target->*set)(value);
        },
        to, duration, target);
}

Tween VectorTween(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), Vector3 to,
                  float duration) {
    Transform* target = &t;
    return StartValue<Vector3>([target, get] { return (target->*get)(); },
                               [target, set](Vector3 v) { (target->*set)(v); }, to, duration, target);
}

}  // namespace

namespace Tweens {

Tween Move(Transform& t, Vector3 to, float d) { return VectorTween(t, &Transform::Position, &Transform::SetPosition, to, d); }
Tween MoveX(Transform& t, float to, float d) { return AxisTween(t, &Transform::Position, &Transform::SetPosition, 0, to, d); }
Tween MoveY(Transform& t, float to, float d) { return AxisTween(t, &Transform::Position, &Transform::SetPosition, 1, to, d); }
Tween MoveZ(Transform& t, float to, float d) { return AxisTween(t, &Transform::Position, &Transform::SetPosition, 2, to, d); }

Tween LocalMove(Transform& t, Vector3 to, float d) {
    return VectorTween(t, &Transform::LocalPosition, &Transform::SetLocalPosition, to, d);
}
Tween LocalMoveX(Transform& t, float to, float d) {
    return AxisTween(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, to, d);
}
Tween LocalMoveY(Transform& t, float to, float d) {
    return AxisTween(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, to, d);
}
Tween LocalMoveZ(Transform& t, float to, float d) {
    return AxisTween(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 2, to, d);
}

Tween Scale(Transform& t, Vector3 to, float d) { return VectorTween(t, &Transform::LocalScale, &Transform::SetLocalScale, to, d); }
Tween Scale(Transform& t, float to, float d) { return Scale(t, Vector3(to, to, to), d); }
Tween ScaleX(Transform& t, float to, float d) { return AxisTween(t, &Transform::LocalScale, &Transform::SetLocalScale, 0, to, d); }
Tween ScaleY(Transform& t, float to, float d) { return AxisTween(t, &Transform::LocalScale, &Transform::SetLocalScale, 1, to, d); }
Tween ScaleZ(Transform& t, float to, float d) { return AxisTween(t, &Transform::LocalScale, &Transform::SetLocalScale, 2, to, d); }

// The Euler angles go along with the quaternion because only they keep turns beyond 360 degrees
// for FastBeyond360.
Tween Rotate(Transform& t, Vector3 toEuler, float d, RotateMode mode) {
    return Start(std::make_shared<RotationTween>(t, false, Quaternion::Euler(toEuler), toEuler, mode), d, &t);
}
Tween Rotate(Transform& t, Quaternion to, float d) {
    return Start(std::make_shared<RotationTween>(t, false, to, to.EulerAngles(), RotateMode::Fast), d, &t);
}
Tween LocalRotate(Transform& t, Vector3 toEuler, float d, RotateMode mode) {
    return Start(std::make_shared<RotationTween>(t, true, Quaternion::Euler(toEuler), toEuler, mode), d, &t);
}
Tween LocalRotate(Transform& t, Quaternion to, float d) {
    return Start(std::make_shared<RotationTween>(t, true, to, to.EulerAngles(), RotateMode::Fast), d, &t);
}

Tween Jump(Transform& t, Vector3 to, float power, int jumps, float d) {
    return Start(std::make_shared<JumpTween>(t, to, power, jumps), d, &t);
}

// Linked to nothing, so whatever the getter and setter refer to must outlive the tween unless the
// caller uses SetLink. Without a link, Kill by target does not find it either.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    return StartValue<float>(std::move(getter), std::move(setter), to, d, nullptr);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float d) {
    return StartValue<Vector2>(std::move(getter), std::move(setter), to, d, nullptr);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float d) {
    return StartValue<Vector3>(std::move(getter), std::move(setter), to, d, nullptr);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d) {
    return StartValue<Color>(std::move(getter), std::move(setter), to, d, nullptr);
}

Sequence NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // Passing true keeps the linear ease set by SequenceCore; the default ease would bend the
    // timing of the whole line.
    Manager().Add(core, true);
    return Sequence(std::move(core));
}

Tween DelayedCall(float seconds, std::function<void()> callback) {
    // The wait is the tween's duration and the callback its onComplete, so Complete runs it early
    // and a plain Kill drops it. With 0 seconds it runs at the tween's first step, not inside this
    // call.
    Tween tween = Start(std::make_shared<IntervalTween>(), seconds, nullptr);
    tween.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

// Returns how many tweens were killed. Those inside a sequence are neither counted nor touched,
// even when linked to the target.
int Kill(const Component& target, bool complete) { return Manager().Kill(target, complete); }
int Kill(const SceneObject& target, bool complete) { return Manager().Kill(target, complete); }
void KillAll() { Manager().KillAll(); }

}  // namespace Tweens
}  // namespace quill
