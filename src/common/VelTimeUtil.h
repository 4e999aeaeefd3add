#pragma once
// VelTimeUtil: the game's one clock. "Now" is the device's clock in UTC, in whole seconds since
// 1970-01-01 00:00 UTC, plus an offset that is 0 until a server-time sync
// (master/ServerTimeSync.h) sets it so that the clock shows the server's time as wall-clock time
// in UTC+9. The offset lives in memory only; every start begins with the device's own clock.
//
// Stored instants (ad intervals, the start time stamp) are UTC, so they do not jump by the zone
// offset when the device changes its time zone. Local time serves only rules that speak of the
// device's wall clock (a reminder that fires at a local time): LocalNow.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace quill {

// A date-time without time-zone meaning, to the microsecond.
using VelDateTime = std::chrono::time_point<std::chrono::local_t, std::chrono::microseconds>;

// The end of an HTTP GET: the HTTP status (0 when no reply arrived) and the body.
using HttpGetDone = std::function<void(int status, std::string body)>;
// Starts an HTTP GET of a URL with a time-out in seconds (0: the client's own) and calls done
// once, on the game thread, when it ends.
using HttpGetFunction =
    std::function<void(const std::string& url, double timeoutSeconds, HttpGetDone done)>;

class VelTimeUtil {
public:
    static constexpr VelDateTime UnixEpoch{};  // 1970-01-01 00:00:00

    // ---- the clock ---------------------------------------------------------------------------
    static int64_t GetNow();  // UTC seconds since 1970 plus DiffTimeFromServer and ManualOffset
    static VelDateTime GetDateTime(int64_t UnixTime);  // UnixEpoch + UnixTime seconds
    static VelDateTime GetDateTime(double UnixTime);   // the same, with the fraction kept
    static int64_t GetUnixTime(VelDateTime DateTime);  // whole seconds since UnixEpoch, toward 0

    static int64_t DiffTimeFromServer();            // the offset GetNow adds, in seconds
    static void SetDiffTimeFromServer(int64_t Diff);
    // Sets the offset so that GetNow shows ServerTime (UTC seconds) as wall-clock time in UTC+9.
    static void InitDiffTimeFromServer(double ServerTime);
    // The manual offset of the debug menu's time page (0 outside manual mode); GetNow adds it,
    // so a set time changes what every rule of the game sees.
    static int64_t ManualOffset();
    static void SetManualOffset(int64_t Offset);

    // ---- wiring ------------------------------------------------------------------------------
    static void SetDeviceClock(std::function<VelDateTime()> clock);  // empty: the system clock
    static VelDateTime DeviceNow();  // the device's clock now, in UTC (the set clock when there is one)
    static VelDateTime LocalNow();   // the device's local wall-clock date-time now (the same set clock)
};

}  // namespace quill
