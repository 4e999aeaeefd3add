/*
 * Passes on the system's time-zone identifier, turning an empty result into an exception, and the
 * advertising identifier that AdvertisingId gives for the shared prefs.
 */
#include "common/CommonNativePlugin.h"

#include <stdexcept>

#include "platform/os/AdvertisingId.h"
#include "platform/os/Prefs.h"
#include "platform/os/TimeZone.h"

namespace quill::CommonNativePlugin {

std::string GetTimeZoneNeme() {
    if (auto zone = SystemTimeZoneId()) return *zone;
    throw std::runtime_error("the system names no time zone (TZ, /etc/timezone, /etc/localtime)");
}

std::string GetAndroidADID() { return AdvertisingId(SharedPrefs()); }

}  // namespace quill::CommonNativePlugin
