// Fuzzes the server-time reply: the body of the GET (bounded JSON parse, the "st" member,
// Base64, AES-256-CBC with PKCS#7, the number inside, "mn"). A reply is read or refused; a read
// one carries a finite time.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "master/ServerTimeReply.h"

namespace {

const std::string kKey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const std::string kIv = "f0e0d0c0b0a090807060504030201000";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const quill::ServerTimeParse parse = quill::ParseServerTimeReply(body, kKey, kIv);
    if (parse.ok() && !std::isfinite(parse.value->ServerTime)) std::abort();
    if (!parse.ok() && parse.error.empty()) std::abort();  // a refusal says why
    return 0;
}
