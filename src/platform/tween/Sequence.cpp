/*
 * Plays tweens and callbacks from one sorted list of entries. The insert methods keep the entries
 * in order of start time and the duration up to date; Render turns a line position into a local
 * time for each tween and passes it to that tween's Goto. Render and BeginLoop share
 * lastPosition_, which decides the direction of play and which callbacks are due. Entries are
 * taken only before the line starts, so the list does not change during playback.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace quill {
namespace {

constexpr double kEpsilon = 1e-6;

}  // namespace

// ---- SequenceCore --------------------------------------------------------------------------

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    // Elapsed is checked too, because a tween still inside its delay has not started but has
    // already used up time.
    return Editable() && tween && tween.get() != this && !tween->IsKilled() && !tween->IsInSequence() &&
           !tween->HasStarted() && tween->Elapsed() == 0;
}

void SequenceCore::Place(Item item) {
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    at = std::max(0.0, at);
    // Has to come before FullDuration, which is infinite for endless loops and would make the line
    // endless too.
    if (tween->InfiniteLoops()) tween->loops = 1;
    tween->inSequence_ = true;
    // The line grows only when the new tween ends past it: on a 2 s line, a tween with 0.5 s delay
    // and 1 s duration put at 1 gives 1 + 1.5 = 2.5 s.
    duration = static_cast<float>(std::max<double>(duration, at + tween->FullDuration()));
    lastStart_ = at;
    Place(Item{at, tween, nullptr});
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    if (tween->InfiniteLoops()) tween->loops = 1;
    ShiftAll(tween->FullDuration());
    tween->inSequence_ = true;
    lastStart_ = 0;
    // Inserted after ShiftAll so that it is not moved itself, and at the very front, ahead of
    // other entries at 0.
    items_.insert(items_.begin(), Item{0, tween, nullptr});
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!Editable() || !callback) return false;
    at = std::max(0.0, at);
    duration = static_cast<float>(std::max<double>(duration, at));
    Place(Item{at, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Editable() || seconds < 0) return false;
    duration = static_cast<float>(duration + seconds);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Editable() || seconds < 0) return false;
    ShiftAll(seconds);
    return true;
}

void SequenceCore::ShiftAll(double seconds) {
    for (Item& item : items_) item.start += seconds;
    lastStart_ += seconds;
    duration = static_cast<float>(duration + seconds);
}

void SequenceCore::Render(float position) {
    double p = duration > 0 ? static_cast<double>(EaseValue(ease, position / duration)) * duration : 0.0;
    p = std::clamp(p, 0.0, static_cast<double>(duration));
    if (p + kEpsilon >= lastPosition_) {
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (item.callback) {
                // The -1 that BeginLoop sets before a forward loop lets a callback at 0 pass the
                // first test.
                if (item.start > lastPosition_ && item.start <= p + kEpsilon) item.callback();
            } else if (p + kEpsilon >= item.start) {
                item.tween->Goto(std::min(p - item.start, item.tween->FullDuration()));
            }
            if (IsKilled()) return;  // a callback killed the sequence
        }
    } else {
        // Backwards (yoyo): later entries first, so earlier ones have the last word.
        for (size_t i = items_.size(); i-- > 0;) {
            const Item& item = items_[i];
            // A tween whose start lies after p is sent to 0, back to its start value. Callback
            // entries hold no tween and are skipped.
            if (item.tween && item.tween->HasStarted()) item.tween->Goto(std::max(0.0, p - item.start));
            if (IsKilled()) return;
        }
    }
    lastPosition_ = p;
}

void SequenceCore::RewindChildren() {
    // Last to first, so when two children drive one property the earlier one writes last and its
    // start value remains.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween && items_[i].tween->HasStarted()) items_[i].tween->Rewind();
}

void SequenceCore::BeginLoop(int loopIndex) {
    if (loopIndex > 0 && loopType == LoopType::Restart) RewindChildren();
    // A backwards loop keeps the old position: after a 2 s loop it is 2, so a render at 1.9 takes
    // the backwards branch.
    if (!Backwards(loopIndex)) lastPosition_ = -1;
}

void SequenceCore::Rewind() {
    RewindChildren();
    completedLoops_ = 0;
    complete_ = false;
    lastPosition_ = -1;
}

void SequenceCore::OnKilled() {
    // Discard, unlike Kill, skips the children's onKill. A nested sequence passes it on to its own
    // children.
    for (Item& item : items_)
        if (item.tween) item.tween->Discard();
}

// ---- Sequence handle -----------------------------------------------------------------------

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

Sequence& Sequence::Append(const Tween& tween) {
    // A refused or empty tween is dropped silently: the core's false is not passed on and the
    // chain continues.
    if (core_) Line()->Append(tween.SharedCore());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) Line()->Join(tween.SharedCore());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (core_) Line()->Prepend(tween.SharedCore());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (core_) Line()->Insert(at, tween.SharedCore());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) Line()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) Line()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) Line()->InsertCallback(Line()->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (core_) Line()->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace quill
