/*
 * Turns a server-time reply body into a time and a maintenance flag, or into a text saying which
 * check failed. ParseServerTimeReply runs its checks in a fixed order and stops at the first
 * failure: JSON shape, "st" present, key and IV, Base64, decryption, time range, then "mn". The
 * helpers report bad input as an empty optional, which the caller turns into an error text.
 */
#include "master/ServerTimeReply.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "storage/RowReader.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "storage/NumberText.h"

namespace quill {
namespace {

// 9999-12-31 23:59:59 UTC: the last second a date-time can hold.
constexpr double kLatestServerTime = 253402300799.0;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// HexTextToBytes returns exactly N bytes or nothing, so the copy fills the array without
// overrunning it.
template <size_t N>
std::optional<std::array<uint8_t, N>> FixedBytes(const std::string& hex) {
    const std::optional<std::vector<uint8_t>> bytes = HexTextToBytes(hex, N);
    if (!bytes) return std::nullopt;
    std::array<uint8_t, N> fixed{};
    std::copy(bytes->begin(), bytes->end(), fixed.begin());
    return fixed;
}

// The error texts passed in are fixed sentences that name the field, never its content or the key.
ServerTimeParse Failed(std::string error) { return ServerTimeParse{std::nullopt, std::move(error)}; }

// The maintenance flag by boolean conversion: a JSON boolean, a number (non-zero is true) or the
// text "True"/"False"; absent or null is false.
std::optional<bool> MaintenanceFlag(const nlohmann::json& reply) {
    const auto it = reply.find("mn");
    if (it == reply.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    // Integers are tested first because is_number holds for them as well.
    if (it->is_number_integer()) return it->get<int64_t>() != 0;
    if (it->is_number()) return it->get<double>() != 0.0;
    if (!it->is_string()) return std::nullopt;
    // A text reads by the records' boolean conversion ("True"/"False" in any letter case).
    DataRow row;
    // A one-column row lets the text go through RowReader, so flags read here as they do in stored
    // records.
    row.Set("mn", it->get<std::string>());
    RowReader reader(row);
    const bool flag = reader.Bool("mn");
    return reader.Ok() ? std::optional<bool>(flag) : std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> HexTextToBytes(std::string_view text, size_t size) {
    // Checked before the loop because it keeps both text[i + 1] and bytes[i / 2] in range. With
    // size 4, "0aFF" gives 0A FF 00 00, while "0aF" is refused for its odd length.
    if (text.size() > 2 * size || text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes(size, 0);
    for (size_t i = 0; i < text.size(); i += 2) {
        const std::optional<int> high = HexDigit(text[i]);
        const std::optional<int> low = HexDigit(text[i + 1]);
        if (!high || !low) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(*high * 16 + *low);
    }
    return bytes;
}

ServerTimeParse ParseServerTimeReply(const std::string& body, const std::string& keyHex,
                                     const std::string& ivHex) {
    // The reply is one flat object: anything nested is refused while it is read.
    const Outcome<nlohmann::json> parsed = ParseBoundedJson<nlohmann::json>(body, JsonBounds{4, 1000});
    if (!parsed.ok() || !parsed.value->is_object()) return Failed("the reply is not a JSON object");
    const nlohmann::json& reply = *parsed.value;
    const auto st = reply.find("st");
    if (st == reply.end() || !st->is_string()) return Failed("the reply has no text \"st\"");
    const std::optional<AesKey> key = FixedBytes<32>(keyHex);
    const std::optional<AesIv> iv = FixedBytes<16>(ivHex);
    if (!key || !iv) return Failed("the server-time key or IV is not a text of hexadecimal pairs");
    const std::optional<std::vector<uint8_t>> cipher = Base64Decode(st->get<std::string>());
    if (!cipher) return Failed("\"st\" is not Base64");
    const std::optional<std::vector<uint8_t>> plain = Aes256CbcDecrypt(*key, *iv, *cipher);
    if (!plain) return Failed("\"st\" does not decrypt with the server-time key and IV");
    const std::string text(plain->begin(), plain->end());
    const std::optional<double> seconds = ParseDoubleText(text);
    // Decrypted bytes still have to read as a number from 0 up to the latest date-time, both ends
    // included; -1 is refused.
    if (!seconds || *seconds < 0.0 || *seconds > kLatestServerTime) {
        return Failed("\"st\" does not hold a time in seconds");
    }
    const std::optional<bool> maintenance = MaintenanceFlag(reply);
    // A malformed flag fails the whole reply, even though the time was read.
    if (!maintenance) return Failed("\"mn\" is not a flag");
    return ServerTimeParse{ServerTimeReply{*seconds, *maintenance}, std::string()};
}

}  // namespace quill
