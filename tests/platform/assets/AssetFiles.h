/*
 * Assembles files byte by byte so tests need no binary fixtures. The PNG and WAV writers fill a
 * byte vector through the two integer helpers, big-endian for PNG and little-endian for WAV, and
 * write it out in one go. Missing parent folders are created and an existing file is replaced.
 */
#pragma once
// Writes small asset files into a test folder: text, a PNG header of a given size, a WAV clip.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quill::test {

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Appends the low `bytes` bytes, lowest first: 8000 (0x1F40) in two bytes gives 40 1F. `bytes`
// must not exceed 4, the width of the value.
inline void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutBE(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The start of a PNG file: signature and header chunk (all the registry reads).
inline void WritePng(const std::filesystem::path& file, uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header chunk's data length: two 4-byte sizes plus five single bytes.
    PutBE(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    PutBE(b, width);
    PutBE(b, height);
    // Bit depth 8, colour type 6 (RGBA) and three zero method bytes; the last four zeros fill the
    // checksum field, which is not computed.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    WriteBytes(file, b);
}

// A 16-bit PCM WAV file.
inline void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // Counts everything after this field: four samples give 8 data bytes, so 44 here and a file of
    // 52 bytes.
    PutLE(b, 36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(b, 16, 4);
    PutLE(b, 1, 2);  // PCM
    PutLE(b, static_cast<uint32_t>(channels), 2);
    PutLE(b, static_cast<uint32_t>(rate), 4);
    PutLE(b, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLE(b, static_cast<uint32_t>(channels * 2), 2);
    PutLE(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLE(b, data, 4);
    for (const int16_t s : samples) PutLE(b, static_cast<uint16_t>(s), 2);
    WriteBytes(file, b);
}

}  // namespace quill::test
