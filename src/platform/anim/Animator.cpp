/*
 * Plays controller states, keeping an index and a time per layer while the state data stays in the
 * shared controller. SetController fills layers_ and parameters_ in the controller's order, so the
 * indices its Find methods return address them directly. Play replaces a layer's entry, Advance
 * moves its time on, and GetCurrentAnimatorStateInfo turns it into readable values. OnEnable
 * registers the animator with the world's AnimatorSystem, whose Tick calls Advance once per frame,
 * and OnDisable takes it out again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace quill {

bool AnimatorStateInfo::IsName(const std::string& name) const {
    const int hash = StringToHash(name);
    // Default info has hash 0 and must match no name, not even one that hashes to 0.
    return shortNameHash != 0 && (hash == shortNameHash || hash == fullPathHash);
}

// ---- Controller -----------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    // Both lists are rebuilt to match the controller's counts, because other methods index them
    // after checking only the controller.
    layers_.clear();
    parameters_.clear();
    if (!controller_) return;
    for (int i = 0; i < controller_->LayerCount(); ++i) layers_.push_back({controller_->GetLayer(i).defaultState, 0});
    for (const AnimatorParameter& p : controller_->Parameters()) parameters_.push_back(p.defaultValue);
}

// ---- Playback -------------------------------------------------------------------------------

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    return Play(StringToHash(state), layer, normalizedTime);
}

bool Animator::Play(const std::string& state, const std::string& layerName, float normalizedTime) {
    const int layer = GetLayerIndex(layerName);
    // A missing layer must stop here: passed on as -1 it would make Play search all layers.
    return layer >= 0 && Play(StringToHash(state), layer, normalizedTime);
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!controller_) return false;
    // When no layer has the state this stays -1, which FindState answers with -1, so Play returns
    // before layers_ is indexed.
    if (layer < 0) layer = FindStateLayer(stateHash);
    const int state = controller_->FindState(layer, stateHash);
    if (state < 0) return false;
    // The entry is replaced even if the same state is playing, so Play restarts it. A finite start
    // time is kept as given, also past 1.
    layers_[static_cast<size_t>(layer)] = {state, std::isfinite(normalizedTime) ? normalizedTime : 0.0};
    return true;
}

int Animator::FindStateLayer(int stateHash) const {
    for (int i = 0; i < controller_->LayerCount(); ++i)
        if (controller_->FindState(i, stateHash) >= 0) return i;
    return -1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= controller_->LayerCount()) return info;
    const LayerState& current = layers_[static_cast<size_t>(layer)];
    if (current.state < 0) return info;
    const AnimatorController::State& state = controller_->GetState(layer, current.state);
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.normalizedTime = static_cast<float>(current.normalizedTime);
    info.speed = StateSpeed(layer, current.state);
    // The sign is dropped so that a state played backwards still has a positive length: 0.8 s at
    // speed -2 gives 0.4 s. Speed 0 would divide by zero, so the plain length is reported. The
    // animator-wide speed_ is not included.
    info.length = info.speed != 0 ? state.def.length / std::fabs(info.speed) : state.def.length;
    info.loop = state.def.loop;
    return info;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

int Animator::LayerCount() const { return controller_ ? controller_->LayerCount() : 0; }

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

// ---- Parameters -----------------------------------------------------------------------------

void Animator::SetFloat(const std::string& name, float value) {
    if (!controller_) return;
    const int index = controller_->FindParameter(name);
    // A NaN or infinity would spread through StateSpeed into normalizedTime and stay there, so the
    // old value is kept.
    if (index >= 0 && std::isfinite(value)) parameters_[static_cast<size_t>(index)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    if (!controller_) return 0;
    const int index = controller_->FindParameter(name);
    return index >= 0 ? parameters_[static_cast<size_t>(index)] : 0.0f;
}

float Animator::StateSpeed(int layer, int state) const {
    const AnimatorController::State& s = controller_->GetState(layer, state);
    const float parameter = s.speedParameter >= 0 ? parameters_[static_cast<size_t>(s.speedParameter)] : 1.0f;
    return s.def.speed * parameter;
}

// ---- Evaluation -----------------------------------------------------------------------------

void Animator::Advance(float seconds) {
    if (!controller_) return;
    for (int layer = 0; layer < controller_->LayerCount(); ++layer) {
        LayerState& current = layers_[static_cast<size_t>(layer)];
        if (current.state < 0) continue;
        const AnimatorController::State& state = controller_->GetState(layer, current.state);
        const float rate = StateSpeed(layer, current.state) * speed_;
        if (state.def.length <= 0) {
            // A state without length ends as soon as it is advanced forward.
            if (rate > 0 && seconds > 0) current.normalizedTime = std::max(current.normalizedTime, 1.0);
        } else {
            // Example: 0.1 s at rate 2 in a 0.8 s state adds 0.25.
            current.normalizedTime += static_cast<double>(seconds) * rate / state.def.length;
        }
        // Time beyond the end is dropped: from 0.9 a step of 0.25 reaches 1.15, and the next state
        // starts at 0, not 0.15. A layer changes state at most once per call.
        if (!state.def.loop && state.next >= 0 && current.normalizedTime >= 1.0) current = {state.next, 0.0};
    }
}

// ---- Life cycle -----------------------------------------------------------------------------

void Animator::OnEnable() {
    if (!keepStateOnDisable_) ResetToDefaults();
    // Templates are not registered here, so they take no part in the ticks.
    if (Owner() != nullptr && !Owner()->IsTemplate()) World::Current().System<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    if (auto* system = World::Current().FindSystem<AnimatorSystem>()) system->Remove(this);
}

// ---- System ---------------------------------------------------------------------------------

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Update, kHookOrder, [this] { Tick(); });
}

// The hook's lambda captures this, so it must not outlive the system.
AnimatorSystem::~AnimatorSystem() { world_.RemoveHook(hook_); }

void AnimatorSystem::Add(Animator* animator) {
    // A second entry would advance the animator twice per frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    // Cleared, not erased, so that removing during a tick keeps the walk valid.
    std::replace(animators_.begin(), animators_.end(), animator, static_cast<Animator*>(nullptr));
}

size_t AnimatorSystem::Count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Tick() {
    const FrameTime& clock = world_.Clock();
    const size_t count = animators_.size();  // animators enabled during the tick start next frame
    for (size_t i = 0; i < count; ++i) {
        // Read by index, since Add may grow the vector and move its storage.
        Animator* animator = animators_[i];
        if (animator == nullptr || !animator->IsActiveAndEnabled()) continue;
        const bool unscaled = animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime;
        animator->Advance(unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    std::erase(animators_, nullptr);
}

}  // namespace quill
