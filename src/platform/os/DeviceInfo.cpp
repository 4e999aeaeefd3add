/*
 * Builds both strings from uname and one small system file, with "unknown" as the last resort when
 * uname fails.
 */
#include "platform/os/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>

namespace quill {
namespace {

// The first line of a small system file, without surrounding blanks ("" when unreadable).
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    const auto begin = line.find_first_not_of(" \t\r");
    const auto end = line.find_last_not_of(" \t\r");
    // "  X1 " has begin 2 and end 3, so 3 - 2 + 1 = 2 characters are kept; a line of blanks has no
    // begin.
    return begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
}

}  // namespace

std::string OperatingSystemDescription() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string DeviceModel() {
    // A missing, unreadable or blank file all arrive as "", so one test covers them.
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname name{};
    return uname(&name) == 0 ? std::string(name.machine) : std::string("unknown");
}

}  // namespace quill
