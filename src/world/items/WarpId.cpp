/*
 * Converts a warp id between text and two 64-bit halves, most significant digit first.
 */
#include "world/items/WarpId.h"

namespace quill {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<WarpId> WarpId::Parse(std::string_view text) {
    WarpId id;
    int digits = 0;
    for (const char c : text) {
        if (c == '-') continue;
        const int value = HexValue(c);
        // Checked before the shift, so a 33rd digit is refused instead of pushing the first one
        // out of `lo`.
        if (value < 0 || digits == 32) return std::nullopt;
        uint64_t& half = digits < 16 ? id.hi : id.lo;
        // Each digit moves the earlier ones up four bits: "3f" gives 0x3, then 0x3f.
        half = (half << 4) | static_cast<uint64_t>(value);
        ++digits;
    }
    if (digits != 32) return std::nullopt;
    return id;
}

std::string WarpId::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        const uint64_t half = i < 16 ? hi : lo;
        // Digit 0 shifts `hi` by 60 bits, digit 15 by 0; digit 16 starts again with `lo` at 60.
        out += kHex[(half >> (4 * (15 - i % 16))) & 0xF];
    }
    return out;
}

}  // namespace quill
