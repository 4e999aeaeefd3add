#pragma once
// WarpId: the 128-bit id that pairs two field warps of a course. Written in course files as 32
// hexadecimal digits, optionally grouped with dashes ("3f2a9c4e-0b1d-4c6e-9a8f-5d7e6b1c2a30").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

struct WarpId {
    uint64_t hi = 0;
    uint64_t lo = 0;

    bool operator==(const WarpId&) const = default;
    bool IsEmpty() const { return hi == 0 && lo == 0; }

    // Nothing unless the text holds exactly 32 hex digits (dashes anywhere are ignored).
    static std::optional<WarpId> Parse(std::string_view text);
    std::string ToString() const;                   // 8-4-4-4-12 groups, lower case
};

}  // namespace quill
