#pragma once
// Small shared functions: the release test of version-gated rows, colour codes from master
// texts, the cache-busting query of downloads and a callback call that tolerates no callback.
//
// Versions: a target that is empty, "null" or holds no "digit, something, digit" run is no
// gate (released). Otherwise target and app version are read as major.minor.patch (missing
// parts 0, parts after the third ignored) and compared numerically. A version whose first
// three parts are not all whole numbers ("1.2a", "v1.2", "1..2") is no gate either: it is
// released, wherever the test is used (row filters, forced update, master variant).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace quill {

namespace VelUtil {

// Released when the app version is at least the target (see above).
bool IsUnlockTargetAppVer(std::string_view Target, std::string_view AppVer);
// Splits at "." into major, minor and patch; missing parts leave their value untouched.
// False when one of the first three parts is not a whole number (the values are then partial).
bool ParseVer(std::string_view BaseStr, int32_t& Major, int32_t& Minor, int32_t& Patch);

// The colour of an HTML colour code or name; all four components 0 when it is not one.
Color GetColorFromCode(std::string_view ColorCode);

// Url + ("&" when it has a "?", else "?") + "t=" + the clock's seconds.
std::string GetTimeStampUrl(std::string_view Url, int64_t nowSeconds);

// Calls the callback with the value when there is one.
template <typename T>
void SafeCall(const std::function<void(T)>& callback, T value) {
    if (callback) callback(std::move(value));
}

}  // namespace VelUtil
}  // namespace quill
