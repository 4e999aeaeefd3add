/*
 * Keeps the list of top-level tweens and advances the live ones from a hook in the Update phase.
 * Add applies the defaults to a new tween, Step feeds each running one game or real time, and
 * entries that were killed or moved into a sequence leave the list after the pass.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quill {

TweenManager::TweenManager(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Update, kUpdateOrder, [this] { Step(); });
}

TweenManager::~TweenManager() {
    world_.RemoveHook(hook_);
    // The world is going away: stop everything without running callbacks into it.
    for (const auto& tween : tweens_) tween->Discard();
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween, bool isSequence) {
    // Overwrites an ease set earlier, so a caller's own ease has to be set after Add.
    if (!isSequence) tween->ease = defaultEase_;
    tween->paused_ = !autoPlay_;
    tween->bornFrame_ = world_.InFrame() ? world_.Clock().frameCount : -1;
    tweens_.push_back(tween);
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->IsKilled() && !t->IsInSequence();
    }));
}

void TweenManager::Step() {
    const FrameTime& clock = world_.Clock();
    // Tweens made by callbacks during this pass are appended and wait for the next frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, since a callback may add tweens and move the vector's storage
        // while this one is still being stepped.
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->IsKilled() || tween->IsInSequence() || tween->bornFrame_ == clock.frameCount) continue;
        if (tween->TargetLost()) {
            tween->Kill();
            continue;
        }
        tween->Advance(tween->realTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    // Erasing waits until the loop is over so that its indices stay valid.
    std::erase_if(tweens_, [](const auto& t) { return t->IsKilled() || t->IsInSequence(); });
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    const auto snapshot = tweens_;  // callbacks may add or kill tweens
    for (const auto& tween : snapshot) {
        if (tween->IsKilled() || tween->IsInSequence()) continue;
        Component* link = tween->Link();
        // A tween without a link matches no target, so only KillAll reaches it.
        if (link == nullptr || !match(*link)) continue;
        if (complete) tween->Complete();
        tween->Kill();
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Component& target, bool complete) {
    return KillWhere([&](const Component& link) { return &link == &target; }, complete);
}

int TweenManager::Kill(const SceneObject& target, bool complete) {
    return KillWhere([&](const Component& link) { return link.Owner() == &target; }, complete);
}

void TweenManager::KillAll() {
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) tween->Kill();
}

}  // namespace quill
