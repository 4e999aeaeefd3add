#pragma once
// ReadyState: waiting for the start. Escapers go on when the countdown starts, chasers when
// it ends, so escapers get the countdown as a head start. They go on running on the ground
// or, from a raised spot (height 0.5 or more), on top.

#include "platform/reactive/Subscription.h"
#include "round/states/BaseState.h"

namespace quill {

class ReadyState final : public BaseState {
    QUILL_COMPONENT(ReadyState)
public:
    void OnStart() override;

private:
    void SetEscapeStartStream();
    void SetChaseStartStream();
    void GoOn();

    Subscription startStream_;
};

// Normal below height 0.5, HigherNormal from there up.
CharacterStateType RunningStateForHeight(float y);

}  // namespace quill
