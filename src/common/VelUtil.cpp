/*
 * Decides whether a version gate is open and offers small helpers for colours and download
 * addresses. IsUnlockTargetAppVer first asks HasVersionPattern whether the target looks like a
 * version at all, then has ParseVer split both texts, with ParsePart reading each number. Whatever
 * fails on the way counts as released, so a malformed gate hides nothing.
 */
#include "common/VelUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

#include "platform/core/HtmlColor.h"

namespace quill::VelUtil {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text holds a match of "[0-9]..*[0-9]": two digits at least two characters apart
// with no line break between them (the pattern's "." stops at a line break).
bool HasVersionPattern(std::string_view text) {
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        // On the last line find gives npos, which min turns into the text's end; lineStart then
        // becomes size + 1 and ends the loop.
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const size_t first = line.find_first_of("0123456789");
        const size_t last = line.find_last_of("0123456789");
        // Comparing the outermost digits is enough, since no other pair lies further apart. "1.2"
        // has them at 0 and 2 and matches; "12" has them at 0 and 1 and does not.
        if (first != std::string_view::npos && last - first >= 2) return true;
        lineStart = lineEnd + 1;
    }
    return false;
}

// A whole decimal number with optional blanks around and an optional sign.
bool ParsePart(std::string_view part, int32_t& out) {
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus is taken off here.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty() || !(IsDigit(part.front()) || part.front() == '-')) return false;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // Both tests are needed: ec catches a number too large for int32_t, and the end check catches
    // trailing text, as in "2a".
    return ec == std::errc() && end == part.data() + part.size();
}

}  // namespace

bool ParseVer(std::string_view BaseStr, int32_t& Major, int32_t& Minor, int32_t& Patch) {
    int32_t* const parts[] = {&Major, &Minor, &Patch};
    size_t start = 0;
    for (int32_t* part : parts) {
        const size_t dot = BaseStr.find('.', start);
        const size_t end = dot == std::string_view::npos ? BaseStr.size() : dot;
        if (!ParsePart(BaseStr.substr(start, end - start), *part)) return false;
        // The text ran out before three parts were read. For "1.2" Patch keeps the caller's value,
        // so callers set defaults first.
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
    return true;
}

bool IsUnlockTargetAppVer(std::string_view Target, std::string_view AppVer) {
    if (Target.empty() || Target == "null" || !HasVersionPattern(Target)) return true;
    int32_t targetMajor = 0, targetMinor = 0, targetPatch = 0;
    int32_t appMajor = 0, appMinor = 0, appPatch = 0;
    if (!ParseVer(Target, targetMajor, targetMinor, targetPatch)) return true;
    if (!ParseVer(AppVer, appMajor, appMinor, appPatch)) return true;
    // The tuples compare major first, then minor, then patch, as numbers: app 1.10.0 passes target
    // 1.9.5, which a text comparison would refuse.
    return std::tie(appMajor, appMinor, appPatch) >= std::tie(targetMajor, targetMinor, targetPatch);
}

Color GetColorFromCode(std::string_view ColorCode) {
    return TryParseHtmlColor(ColorCode).value_or(Color{});
}

std::string GetTimeStampUrl(std::string_view Url, int64_t nowSeconds) {
    std::string url(Url);
    url += Url.find('?') == std::string_view::npos ? "?" : "&";
    url += "t=" + std::to_string(nowSeconds);
    return url;
}

}  // namespace quill::VelUtil
