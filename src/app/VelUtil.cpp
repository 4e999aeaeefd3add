#include "app/VelUtil.h"

#include <charconv>
#include <regex>
#include <tuple>

namespace quill {
namespace {

bool ParsePart(const std::string& text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

}  // namespace

bool VelUtil::ParseVer(const std::string& BaseStr, int& Major, int& Minor, int& Patch) {
    int* const parts[] = {&Major, &Minor, &Patch};
    size_t start = 0;
    for (int* part : parts) {
        if (start > BaseStr.size()) break;
        const size_t dot = std::min(BaseStr.find('.', start), BaseStr.size());
        if (!ParsePart(BaseStr.substr(start, dot - start), *part)) return false;
        start = dot + 1;
    }
    return true;
}

bool VelUtil::IsUnlockTargetAppVer(const std::string& Target, const std::string& AppVer) {
    static const std::regex versionPattern("[0-9]..*[0-9]");
    if (Target.empty() || Target == "null" || !std::regex_search(Target, versionPattern)) return true;
    int targetMajor = 0, targetMinor = 0, targetPatch = 0;
    int appMajor = 0, appMinor = 0, appPatch = 0;
    // A version that is not made of whole numbers cannot be compared; such a row counts as
    // released everywhere (the forced update never fires on it, the new master is chosen).
    if (!ParseVer(Target, targetMajor, targetMinor, targetPatch)) return true;
    if (!ParseVer(AppVer, appMajor, appMinor, appPatch)) return true;
    return std::tie(appMajor, appMinor, appPatch) >= std::tie(targetMajor, targetMinor, targetPatch);
}

std::string VelUtil::GetTimeStampUrl(const std::string& Url, int64_t nowSeconds) {
    const char* separator = Url.find('?') == std::string::npos ? "?" : "&";
    return Url + separator + "t=" + std::to_string(nowSeconds);
}

}  // namespace quill
