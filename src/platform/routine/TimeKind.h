#pragma once
// Which clock a wait or a timer runs on.
//
//   Game   scaled time: stops while the time scale is 0 (pauses)
//   Real   unscaled wall time: runs on whatever the time scale is

#include "platform/core/Time.h"

namespace quill {

enum class TimeKind { Game, Real };

// Seconds on the given clock at the current frame.
inline double ClockNow(const FrameTime& clock, TimeKind kind) {
    return kind == TimeKind::Game ? clock.time : clock.realtimeSinceStartup;
}

// Waits and timers compare against float-accumulated frame time; this absorbs the rounding so
// that thirty frames of 1/30 s count as one second.
constexpr double kClockTolerance = 1e-5;

}  // namespace quill
