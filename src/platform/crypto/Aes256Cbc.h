#pragma once
// AES-256 in CBC mode with PKCS#7 padding, on OpenSSL.
//
// Index
//   AesKey, AesIv       fixed-size key (32 bytes) and initialisation vector (16 bytes)
//   Aes256CbcEncrypt    plain bytes to cipher bytes
//   Aes256CbcDecrypt    cipher bytes to plain bytes; nothing when the key, IV or padding is wrong

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quill {

using AesKey = std::array<uint8_t, 32>;  // a 256-bit key
using AesIv = std::array<uint8_t, 16>;   // one 128-bit block

std::vector<uint8_t> Aes256CbcEncrypt(const AesKey& key, const AesIv& iv,
                                      const std::vector<uint8_t>& plain);  // padded to blocks
// The plain bytes, or nothing when the input is not whole blocks or its padding does not check
// out (the usual sign of a wrong key or IV).
std::optional<std::vector<uint8_t>> Aes256CbcDecrypt(const AesKey& key, const AesIv& iv,
                                                     const std::vector<uint8_t>& cipher);

}  // namespace quill
