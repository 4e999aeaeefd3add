#pragma once
// Small shared rules: the release test of version-gated master data and the cache-busting
// query of master downloads.

#include <cstdint>
#include <string>

namespace quill {

struct VelUtil {
    // True (released) when `Target` is empty, "null", holds no version pattern (a digit, at
    // least one more character, a later digit), or holds a part that is not a whole number;
    // otherwise when the app's (major, minor, patch) is not below the target's.
    static bool IsUnlockTargetAppVer(const std::string& Target, const std::string& AppVer);
    // Splits at "." into major, minor and patch; missing parts leave their argument as it is,
    // parts past the third are ignored. False when one of the first three is not a whole number.
    static bool ParseVer(const std::string& BaseStr, int& Major, int& Minor, int& Patch);
    // `Url` + ("&" when it already has a "?", else "?") + "t=" + `nowSeconds`.
    static std::string GetTimeStampUrl(const std::string& Url, int64_t nowSeconds);
};

}  // namespace quill
