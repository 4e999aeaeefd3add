/*
 * Gives an install one lasting random identifier. AdvertisingId returns the stored text when
 * IsUuidText accepts it; otherwise it formats 16 fresh random bytes and stores the result before
 * returning it.
 */
#include "platform/os/AdvertisingId.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <random>

#include "platform/os/Prefs.h"

namespace quill {
namespace {

constexpr std::string_view kPrefsKey = "advertising_id";

std::array<uint8_t, 16> SecureRandomBytes() {
    std::array<uint8_t, 16> bytes{};
    // RAND_bytes reports success only with 1; on any other result all the bytes are drawn from
    // random_device instead.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) return bytes;
    std::random_device device;
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(device());
    return bytes;
}

std::string NewUuid() {
    std::array<uint8_t, 16> bytes = SecureRandomBytes();
    // Keeps the low four bits: 0xab becomes 0x4b, so the third group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Four bytes make 8 digits, so the hyphens land at 8, 13, 18 and 23, where IsUuidText
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace

bool IsUuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string AdvertisingId(Prefs& prefs) {
    const std::string stored = prefs.GetString(kPrefsKey);
    if (IsUuidText(stored)) return stored;
    const std::string made = NewUuid();
    prefs.SetString(kPrefsKey, made);
    return made;
}

}  // namespace quill
