/*
 * Encrypts and decrypts whole byte vectors in a single call through OpenSSL's EVP interface. Both
 * public functions go through Run, which takes the direction as a flag and builds a fresh context
 * each time, so no state carries over between calls.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <memory>

namespace quill {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs one whole encryption or decryption; nothing when OpenSSL refuses the data.
std::optional<std::vector<uint8_t>> Run(bool encrypt, const AesKey& key, const AesIv& iv,
                                        const std::vector<uint8_t>& input) {
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Encryption adds 1 to 16 bytes of padding, so the output can outgrow the input: 5 bytes
    // become 16, and 16 become 32.
    std::vector<uint8_t> output(input.size() + EVP_MAX_BLOCK_LENGTH);
    int length = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &length, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + length, &tail) != 1) return std::nullopt;
    output.resize(static_cast<size_t>(length + tail));
    return output;
}

}  // namespace

std::vector<uint8_t> Aes256CbcEncrypt(const AesKey& key, const AesIv& iv,
                                      const std::vector<uint8_t>& plain) {
    // A failure comes back as an empty vector. Real output has at least one padded block, so the
    // two cannot be confused.
    return Run(true, key, iv, plain).value_or(std::vector<uint8_t>{});
}

std::optional<std::vector<uint8_t>> Aes256CbcDecrypt(const AesKey& key, const AesIv& iv,
                                                     const std::vector<uint8_t>& cipher) {
    // Even empty plain text encrypts to 16 bytes, so empty input is refused along with partial
    // blocks.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return Run(false, key, iv, cipher);
}

}  // namespace quill
