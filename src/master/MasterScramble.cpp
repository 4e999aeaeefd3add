#include "master/MasterScramble.h"

namespace quill {
namespace {

// Decodes the code point at `i` (advancing it); nothing for malformed, overlong or surrogate
// sequences and for values past U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    i += length;
    return point;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

// With a key below 0x80 an ASCII character stays one ASCII byte: the run of them from `i` is
// unscrambled byte by byte, without decoding; `i` ends at the first other byte.
void XorAsciiRun(std::string_view utf8, uint8_t key, size_t& i, std::string& out) {
    size_t end = i;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
    const size_t at = out.size();
    out.resize(at + (end - i));
    for (size_t k = i; k < end; ++k) out[at + (k - i)] = static_cast<char>(utf8[k] ^ key);
    i = end;
}

}  // namespace

std::optional<std::string> XorUtf16CodeUnits(std::string_view utf8, uint8_t key) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    const bool asciiStaysAscii = key < 0x80;
    for (size_t i = 0; i < utf8.size();) {
        if (asciiStaysAscii) {
            XorAsciiRun(utf8, key, i, out);
            if (i == utf8.size()) break;
        }
        const auto point = DecodeUtf8(utf8, i);
        if (!point) return std::nullopt;
        if (*point < 0x10000) {
            AppendUtf8(out, *point ^ key);
            continue;
        }
        // A supplementary character is two code units; each keeps its surrogate half.
        const char32_t offset = *point - 0x10000;
        const char32_t high = (0xD800 | (offset >> 10)) ^ key;
        const char32_t low = (0xDC00 | (offset & 0x3FF)) ^ key;
        AppendUtf8(out, 0x10000 + (((high - 0xD800) << 10) | (low - 0xDC00)));
    }
    return out;
}

}  // namespace quill
