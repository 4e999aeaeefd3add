#pragma once
// Animator: plays the states of an AnimatorController by name on a scene object. Each layer has
// one current state and its normalised time (0 at the start, 1 at the end of one play; it keeps
// counting past 1 — a looping state's whole part is the number of loops done, a non-looping
// state rests on its last frame). The animators of a world advance together once per frame,
// after the Update hooks (AnimatorSystem), by game time or, in UnscaledTime mode, real time.
//
//   controller    SetController / Controller / HasController
//   playback      Play (by name or hash, on a layer, from a normalised time) / current state
//   parameters    SetFloat / GetFloat ("Speed" and the like scale the states bound to them)
//   speed         the animator-wide speed multiplier (0 freezes it at a chosen time)
//   options       update mode, root motion flag, keep state while disabled
//   evaluation    Advance(seconds): step by hand (the system calls it every frame)
//
// Rules worth knowing:
// - Play starts the state at once, so the state info reads the new state right after the
//   call; the frame that played it advances it by that frame's time.
// - Playing a state the controller does not have changes nothing and returns false.
// - Enabling an animator (also after a deactivation) puts every layer back into its default
//   state and every parameter to its default, unless KeepStateOnDisable is set.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace quill {

class World;

enum class AnimatorUpdateMode {
    Normal,          // game time: stops with time scale 0
    UnscaledTime,    // real time
};

// What a layer is playing, as read by game code.
struct AnimatorStateInfo {
    int shortNameHash = 0;       // StringToHash(state name); 0 when nothing plays
    int fullPathHash = 0;        // StringToHash(layer name + "." + state name)
    float normalizedTime = 0;    // 0 start, 1 end of one play, counting on past 1
    float length = 0;            // seconds of one play at the current speed
    float speed = 1;             // the state's speed times its parameter
    bool loop = false;

    bool IsName(const std::string& name) const;  // short name or "Layer.State"
};

class Animator final : public Component {
    QUILL_COMPONENT(Animator)
public:
    static constexpr float kFromStart = 0.0f;

    // ---- Controller ------------------------------------------------------------------------
    void SetController(std::shared_ptr<const AnimatorController> controller);  // resets to defaults
    const AnimatorController* Controller() const { return controller_.get(); }
    bool HasController() const { return controller_ != nullptr; }

    // ---- Playback --------------------------------------------------------------------------
    // Plays `state` on `layer` (-1: the first layer that has it) from `normalizedTime`.
    bool Play(const std::string& state, int layer = -1, float normalizedTime = kFromStart);
    bool Play(int stateHash, int layer = -1, float normalizedTime = kFromStart);
    bool Play(const std::string& state, const std::string& layerName, float normalizedTime = kFromStart);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;  // empty info for a bad layer
    int GetLayerIndex(const std::string& layerName) const;           // -1 when missing
    int LayerCount() const;
    bool HasState(int layer, int stateHash) const;

    // ---- Parameters ------------------------------------------------------------------------
    void SetFloat(const std::string& name, float value);  // unknown names are ignored
    float GetFloat(const std::string& name) const;        // 0 for unknown names

    // ---- Speed and options -----------------------------------------------------------------
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Clips here carry no root motion of their own; the flag records whether the object's
    // motion is left to the animation (true) or to code (false), as templates set it.
    bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // ---- Evaluation ------------------------------------------------------------------------
    void Advance(float seconds);                           // step every layer by `seconds`

    // ---- Life cycle ------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;                // index into the layer's states, or -1
        double normalizedTime = 0;     // double, so that many small frames add up exactly enough
    };

    void ResetToDefaults();
    float StateSpeed(int layer, int state) const;
    int FindStateLayer(int stateHash) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<float> parameters_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool applyRootMotion_ = false;
    bool keepStateOnDisable_ = false;
};

// Advances every enabled animator of a world once per frame (Update phase, after the other
// Update hooks: routines and tweens see the state of the previous advance).
class AnimatorSystem {
public:
    static constexpr int kHookOrder = 1000;

    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t Count() const;

private:
    void Tick();

    World& world_;
    uint64_t hook_ = 0;
    std::vector<Animator*> animators_;   // enabled animators; null slots are compacted per tick
};

}  // namespace quill
