#pragma once
// ZIP archives in memory, on libzip: read the first entry of an archive with a size limit, and
// build a one-entry archive.
//
//   ZipRead             outcome of reading the first entry
//   ReadFirstZipEntry   the first entry's bytes, refused past a size limit
//   ZipSingleEntry      a deflated archive holding one named entry

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quill {

struct ZipRead {
    enum class Status {
        Ok,         // bytes hold the first entry
        NoEntries,  // a valid archive without entries
        NotAZip,    // the bytes are no readable archive
        TooLarge,   // the first entry declares more than the limit, or unpacks to more than it declares
        Corrupt,    // the entry's data does not unpack (bad stream, checksum mismatch)
    };
    Status status = Status::NotAZip;
    std::vector<uint8_t> bytes;  // the unpacked entry (Ok only)
    std::string error;           // what went wrong (empty for Ok and NoEntries)
};

// Unpacks the first entry of the archive in `data`. An entry whose declared size exceeds
// `maxBytes` is refused before anything is unpacked; one that unpacks to more than it
// declared is stopped (TooLarge) as soon as it passes its declared size.
ZipRead ReadFirstZipEntry(const uint8_t* data, size_t size, size_t maxBytes);

// A deflated archive with one entry of the given name and content; nothing on failure.
std::optional<std::vector<uint8_t>> ZipSingleEntry(const std::string& entryName,
                                                   const std::string& content);

}  // namespace quill
