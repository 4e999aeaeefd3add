#pragma once
// Which addresses the game downloads from: http:// or https:// with a host, in plain URI
// characters (no spaces, quotes or control characters).

#include <string_view>

namespace quill {

bool IsHttpAddress(std::string_view url);

}  // namespace quill
