/*
 * Finds a zone name by asking one source after another until one gives an answer. Each helper
 * returns nothing when its source is unusable, and that moves ResolveTimeZoneId on to the next.
 * The override is consulted only in SystemTimeZoneId, so ResolveTimeZoneId depends on its given
 * sources alone. g_mutex guards the override and nothing else.
 */
#include "platform/os/TimeZone.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>

namespace quill {
namespace {

std::mutex g_mutex;
std::optional<std::string> g_override;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "…/zoneinfo/Europe/Berlin" (also below "posix/" or "right/") -> "Europe/Berlin".
std::optional<std::string> ZoneFromZoneinfoPath(std::string_view path) {
    constexpr std::string_view kMarker = "zoneinfo/";
    // The last marker counts, so an earlier folder whose name ends in "zoneinfo" does not cut the
    // path too soon.
    const size_t at = path.rfind(kMarker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view zone = path.substr(at + kMarker.size());
    for (const std::string_view variant : {"posix/", "right/"}) {
        // "posix/Europe/Berlin" loses its first 6 characters and becomes "Europe/Berlin".
        if (zone.starts_with(variant)) zone.remove_prefix(variant.size());
    }
    if (zone.empty()) return std::nullopt;
    return std::string(zone);
}

// The colon goes before the trimming, so ":" alone is as empty as "" and means UTC. A path without
// "zoneinfo/" gives nothing; other text is returned as written, "EST5EDT" for example.
std::optional<std::string> ZoneFromTz(std::string_view tz) {
    if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
    tz = Trim(tz);
    if (tz.empty()) return std::string("UTC");
    if (tz.front() == '/') return ZoneFromZoneinfoPath(tz);
    return std::string(tz);
}

std::optional<std::string> ZoneFromTimezoneFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    const std::string_view zone = Trim(line);
    if (zone.empty()) return std::nullopt;
    return std::string(zone);
}

std::optional<std::string> ZoneFromLocaltimeLink(const std::filesystem::path& link) {
    std::error_code ec;
    // This reads the link's own text without following it. A relative
    // "../usr/share/zoneinfo/Europe/Berlin" works as well, and a regular file in place of the link
    // gives an error and so no zone.
    const std::filesystem::path target = std::filesystem::read_symlink(link, ec);
    if (ec) return std::nullopt;
    return ZoneFromZoneinfoPath(target.string());
}

}  // namespace

std::optional<std::string> ResolveTimeZoneId(const TimeZoneSources& sources) {
    // Null and empty differ: an unset TZ is skipped, an empty one answers UTC.
    if (sources.tz) {
        if (auto zone = ZoneFromTz(sources.tz)) return zone;
    }
    if (auto zone = ZoneFromTimezoneFile(sources.timezoneFile)) return zone;
    return ZoneFromLocaltimeLink(sources.localtimeLink);
}

void SetTimeZoneOverride(std::optional<std::string> id) {
    const std::lock_guard lock(g_mutex);
    g_override = std::move(id);
}

std::optional<std::string> SystemTimeZoneId() {
    {
        // The inner block releases the lock before the environment and the files are read.
        const std::lock_guard lock(g_mutex);
        if (g_override) return g_override;
    }
    TimeZoneSources sources;
    sources.tz = std::getenv("TZ");
    return ResolveTimeZoneId(sources);
}

}  // namespace quill
