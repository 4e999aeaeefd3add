/*
 * Reads the chosen clock of whichever world is current at the call.
 */
#include "platform/reactive/Observable.h"

#include "platform/core/World.h"

namespace quill::detail {

double StreamClockNow(TimeKind clock) { return ClockNow(World::Current().Clock(), clock); }

}  // namespace quill::detail
