#pragma once
// Sequence: tweens and callbacks placed on one time line and played as one tween. The sequence
// drives what it holds; its own ease (linear unless set), delay, loops and time mode apply to
// the whole line, while every tween inside keeps its own ease, delay and (finite) loops.
//
//   SequenceCore   the time line (engine side)
//   Sequence       handle: Append / Join / Prepend / Insert, intervals, callbacks
//
// A tween put into a sequence leaves the manager's list: only the sequence plays it. Only a
// sequence that has not started and is not itself inside another sequence takes new entries,
// and only a tween that has not started and belongs to no sequence can be put in; anything
// else is ignored (the call returns false from the core). A tween with infinite loops plays
// one loop inside a sequence. A tween captures its start value when the line first reaches
// it, so consecutive tweens of one property follow on from each other.
// Callbacks run when the line passes them going forward (every loop; not on a yoyo's way back).

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace quill {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    bool Editable() const { return !IsKilled() && !IsInSequence() && !HasStarted() && Elapsed() == 0; }
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);   // at `at` seconds
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    size_t Count() const { return items_.size(); }   // tweens and callbacks held

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;            // or ...
        std::function<void()> callback;              // ... a callback at `start`
    };

    void Render(float position) override;
    void BeginLoop(int loopIndex) override;
    void Rewind() override;
    void OnKilled() override;
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Place(Item item);
    void ShiftAll(double seconds);
    void RewindChildren();

    std::vector<Item> items_;   // by start time; equal starts in the order they were added
    double lastStart_ = 0;      // where Join puts the next tween
    double lastPosition_ = -1;  // line position of the last render; -1 before a loop's first
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core);

    Sequence& Append(const Tween& tween);                          // after everything so far
    Sequence& Join(const Tween& tween);                            // with the last one added
    Sequence& Prepend(const Tween& tween);                         // before everything
    Sequence& Insert(float at, const Tween& tween);                // at a time on the line
    Sequence& AppendInterval(float seconds);                       // a pause at the end
    Sequence& PrependInterval(float seconds);                      // a pause at the start
    Sequence& AppendCallback(std::function<void()> callback);      // a call at the end so far
    Sequence& InsertCallback(float at, std::function<void()> callback);

    SequenceCore* Line() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace quill
