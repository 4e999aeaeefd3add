/*
 * Converts between bytes and Base64 text with OpenSSL's EVP encoder and decoder, sizing the output
 * for the largest result first and trimming it to the length reported.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <memory>

namespace quill {

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    // Every 3 bytes, or part of 3, give 4 characters: 5 bytes need 4 * (7 / 3) = 8.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(
        EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
    if (!context) return std::nullopt;
    EVP_DecodeInit(context.get());
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    int length = 0;
    // Zero is a success here too: it means the end of the data was reached. Negative values alone
    // are errors.
    if (EVP_DecodeUpdate(context.get(), bytes.data(), &length,
                         reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0) {
        return std::nullopt;
    }
    int tail = 0;
    // An incomplete last group of four characters is noticed here.
    if (EVP_DecodeFinal(context.get(), bytes.data() + length, &tail) < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(length + tail));
    return bytes;
}

}  // namespace quill
