#pragma once
// The identifier of the system's time zone, a region/city name such as "Europe/Berlin".
//
//   SystemTimeZoneId     the override when set, else TZ, else /etc/timezone, else the /etc/localtime link
//   SetTimeZoneOverride  a setting that replaces the system's answer (tests, support)
//   ResolveTimeZoneId    the same look-up over given sources

#include <filesystem>
#include <optional>
#include <string>

namespace quill {

// Where the system keeps its time zone.
struct TimeZoneSources {
    const char* tz = nullptr;                                 // the TZ variable (null = unset)
    std::filesystem::path timezoneFile = "/etc/timezone";     // one line naming the zone
    std::filesystem::path localtimeLink = "/etc/localtime";   // a link into the zoneinfo folder
};

// The time zone of this system; nothing when no source names one.
std::optional<std::string> SystemTimeZoneId();
// Replaces the system's answer with a fixed identifier; nothing goes back to the system.
void SetTimeZoneOverride(std::optional<std::string> id);
// The look-up over the given sources. TZ may be ":Area/City", "Area/City" or a zoneinfo
// path; an empty TZ means UTC; a TZ that names no zone falls through to the files.
std::optional<std::string> ResolveTimeZoneId(const TimeZoneSources& sources);

}  // namespace quill
