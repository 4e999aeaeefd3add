/*
 * Computes the game time from a device clock and two offsets held in one shared ClockState. GetNow
 * adds the server difference and the manual offset to DeviceNow; InitDiffTimeFromServer works out
 * the first of these from a server reading. A clock set through SetDeviceClock replaces the system
 * clock for both DeviceNow and LocalNow.
 */
#include "common/VelTimeUtil.h"

#include <ctime>
#include <utility>


namespace quill {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::seconds;

constexpr int64_t kServerZoneOffsetSeconds = 9 * 60 * 60;  // the server's clock shows UTC+9

struct ClockState {
    int64_t diffTimeFromServer = 0;
    int64_t manualOffset = 0;  // the debug menu's manual time
    std::function<VelDateTime()> deviceClock;
};

ClockState& State() {
    // Built on the first call, so the state is ready even when another file's static initialiser
    // asks for the time.
    static ClockState state;
    return state;
}

VelDateTime SystemUtcNow() {
    const auto sinceEpoch = duration_cast<microseconds>(std::chrono::system_clock::now().time_since_epoch());
    return VelDateTime(sinceEpoch);
}

VelDateTime SystemLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t utc = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&utc, &local);
    const auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch());
    // tm_gmtoff is the zone's distance east of UTC in seconds, daylight saving included: at UTC+2
    // it adds 7200. Adding it to the original instant keeps the microseconds that time_t drops.
    return VelDateTime(sinceEpoch + seconds(local.tm_gmtoff));
}

}  // namespace

int64_t VelTimeUtil::GetNow() {
    return GetUnixTime(DeviceNow()) + State().diffTimeFromServer + State().manualOffset;
}

VelDateTime VelTimeUtil::GetDateTime(int64_t UnixTime) { return UnixEpoch + seconds(UnixTime); }

VelDateTime VelTimeUtil::GetDateTime(double UnixTime) {
    return UnixEpoch + duration_cast<microseconds>(std::chrono::duration<double>(UnixTime));
}

int64_t VelTimeUtil::GetUnixTime(VelDateTime DateTime) {
    return duration_cast<seconds>(DateTime - UnixEpoch).count();
}

int64_t VelTimeUtil::DiffTimeFromServer() { return State().diffTimeFromServer; }

void VelTimeUtil::SetDiffTimeFromServer(int64_t Diff) { State().diffTimeFromServer = Diff; }

int64_t VelTimeUtil::ManualOffset() { return State().manualOffset; }

void VelTimeUtil::SetManualOffset(int64_t Offset) { State().manualOffset = Offset; }

// The difference is taken against the bare device clock, so neither an earlier sync nor the manual
// offset leaks into it. With ServerTime 1000.7 and the device at 990, server is 33400 and the
// difference 32410; GetNow then gives 33400.
void VelTimeUtil::InitDiffTimeFromServer(double ServerTime) {
    const int64_t server = GetUnixTime(GetDateTime(ServerTime) + seconds(kServerZoneOffsetSeconds));
    const int64_t local = GetUnixTime(DeviceNow());
    SetDiffTimeFromServer(server - local);
}

void VelTimeUtil::SetDeviceClock(std::function<VelDateTime()> clock) {
    State().deviceClock = std::move(clock);
}

VelDateTime VelTimeUtil::DeviceNow() {
    const ClockState& state = State();
    return state.deviceClock ? state.deviceClock() : SystemUtcNow();
}

// A set clock is returned as it is, without a zone offset, so under it local time equals
// DeviceNow.
VelDateTime VelTimeUtil::LocalNow() {
    const ClockState& state = State();
    return state.deviceClock ? state.deviceClock() : SystemLocalNow();
}

}  // namespace quill
