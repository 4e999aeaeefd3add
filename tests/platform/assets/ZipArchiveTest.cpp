#include "platform/assets/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quill {
namespace {

using Status = ZipRead::Status;

std::vector<uint8_t> Zip(const std::string& content, const std::string& name = "game.json") {
    auto bytes = ZipSingleEntry(name, content);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

ZipRead Read(const std::vector<uint8_t>& bytes, size_t limit = 1 << 20) {
    return ReadFirstZipEntry(bytes.data(), bytes.size(), limit);
}

std::string Text(const ZipRead& read) { return std::string(read.bytes.begin(), read.bytes.end()); }

// Offset of the central directory record of the first entry.
size_t CentralRecord(const std::vector<uint8_t>& zip) {
    for (size_t i = zip.size() - 4; i > 0; --i) {
        if (std::memcmp(&zip[i], "PK\x01\x02", 4) == 0) return i;
    }
    return 0;
}

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ZipArchive, ReadsBackTheOnlyEntry) {
    const std::string content = std::string(3000, 'a') + "{\"gameMaster\":{}}\xE3\x81\x82";
    const ZipRead read = Read(Zip(content));
    ASSERT_EQ(read.status, Status::Ok) << read.error;
    EXPECT_EQ(Text(read), content);
}

TEST(ZipArchive, ReadsAnEmptyEntryAsNoBytes) {
    const ZipRead read = Read(Zip(""));
    EXPECT_EQ(read.status, Status::Ok) << read.error;
    EXPECT_TRUE(read.bytes.empty());
}

TEST(ZipArchive, TellsAnEmptyArchiveFromBytesThatAreNoArchive) {
    const std::vector<uint8_t> emptyArchive = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0,
                                               0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Read(emptyArchive).status, Status::NoEntries);
    for (const std::string& junk : {std::string(), std::string("not a zip at all"), std::string(100, '\0')}) {
        const ZipRead read = Read(std::vector<uint8_t>(junk.begin(), junk.end()));
        EXPECT_EQ(read.status, Status::NotAZip) << junk.size();
        EXPECT_FALSE(read.error.empty());
    }
}

TEST(ZipArchive, RefusesAnEntryLargerThanTheLimit) {
    const std::vector<uint8_t> zip = Zip(std::string(10000, 'x'));
    EXPECT_EQ(Read(zip, 10000).status, Status::Ok);
    const ZipRead over = Read(zip, 9999);
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_TRUE(over.bytes.empty());
    EXPECT_NE(over.error.find("9999"), std::string::npos) << over.error;
}

TEST(ZipArchive, StopsAnEntryThatUnpacksToMoreThanItDeclares) {
    // A highly compressible megabyte that claims to be 10 bytes long, under a 1000-byte limit.
    std::vector<uint8_t> zip = Zip(std::string(1 << 20, 'z'));
    const size_t central = CentralRecord(zip);
    ASSERT_NE(central, 0u);
    PutLittleEndian32(zip, central + 24, 10);  // uncompressed size in the central directory
    PutLittleEndian32(zip, 22, 10);            // and in the local header
    // Under a small limit and under a large one alike: the declared size is the bound, so the
    // rest of the megabyte is never unpacked.
    for (const size_t limit : {size_t{1000}, size_t{64} << 20}) {
        const ZipRead read = Read(zip, limit);
        EXPECT_EQ(read.status, Status::TooLarge) << limit << ": " << read.error;
        EXPECT_NE(read.error.find("declared 10 bytes"), std::string::npos) << read.error;
        EXPECT_TRUE(read.bytes.empty());
    }
}

TEST(ZipArchive, ReportsDamagedDataAsCorrupt) {
    std::vector<uint8_t> zip = Zip(std::string(5000, 'q') + "tail");
    const size_t central = CentralRecord(zip);
    // Flip bytes inside the compressed stream (after the 30-byte local header and the name).
    for (size_t i = 30 + 9 + 2; i < central - 2; i += 3) zip[i] ^= 0x5A;
    const ZipRead read = Read(zip);
    EXPECT_EQ(read.status, Status::Corrupt) << read.error;
    EXPECT_TRUE(read.bytes.empty());
}

}  // namespace
}  // namespace quill
