/*
 * Unpacks the first entry of a ZIP held in memory and builds one-entry ZIPs, also in memory,
 * through libzip. Reading takes the entry's declared size first, then unpacks in a loop that holds
 * the entry to that size; a read that fails returns a status with a text. Writing lets libzip
 * close the archive onto a memory source and then copies that source out. Ownership of a libzip
 * source changes hands when an open or an add succeeds, which decides who frees it on each path.
 */
#include "platform/assets/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace quill {
namespace {

// Discards rather than closes: the archives held this way are only read, so there is nothing to
// write back.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

ZipRead Failure(ZipRead::Status status, std::string error) {
    ZipRead read;
    read.status = status;
    read.error = std::move(error);
    return read;
}

// The archive reads straight from `data` (the 0 tells libzip not to free it), so the caller's
// buffer must outlive the returned pointer. Null means failure, with the reason in `error`.
ArchivePtr OpenInMemory(const uint8_t* data, size_t size, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &zipError);
    if (!source) {
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!archive) {
        error = zip_error_strerror(&zipError);
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and frees it.
        zip_source_free(source);
    }
    zip_error_fini(&zipError);
    return ArchivePtr(archive);
}

// Reads the whole of a writable in-memory source after the archive on it was closed.
std::optional<std::vector<uint8_t>> SourceBytes(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    const zip_int64_t got = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (got != static_cast<zip_int64_t>(bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace

ZipRead ReadFirstZipEntry(const uint8_t* data, size_t size, size_t maxBytes) {
    // libzip opens zero bytes as an empty archive; no bytes are no archive at all.
    if (size == 0) return Failure(ZipRead::Status::NotAZip, "not a ZIP archive: no bytes");
    std::string error;
    const ArchivePtr archive = OpenInMemory(data, size, error);
    if (!archive) return Failure(ZipRead::Status::NotAZip, "not a ZIP archive: " + error);
    if (zip_get_num_entries(archive.get(), 0) <= 0) {
        ZipRead none;
        none.status = ZipRead::Status::NoEntries;
        return none;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), 0, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return Failure(ZipRead::Status::Corrupt, "first entry has no readable size");
    }
    if (stat.size > maxBytes) {
        return Failure(ZipRead::Status::TooLarge, "first entry declares " + std::to_string(stat.size) +
                                                      " bytes, more than the limit of " +
                                                      std::to_string(maxBytes));
    }
    // Declared after `archive` so that it is destroyed first: the entry is closed before its
    // archive goes.
    const FilePtr file(zip_fopen_index(archive.get(), 0, 0));
    if (!file) {
        return Failure(ZipRead::Status::Corrupt,
                       "first entry cannot be opened: " + std::string(zip_strerror(archive.get())));
    }
    ZipRead read;
    read.status = ZipRead::Status::Ok;
    read.bytes.reserve(static_cast<size_t>(stat.size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        // Never ask for more than one byte past the declared size: that byte shows the lie.
        const size_t room = static_cast<size_t>(stat.size) - read.bytes.size() + 1;
        // For a declared 10 bytes the first call asks for 11 and gets 10, the next asks for 1 and
        // gets 0, which ends the loop. Reaching that end also lets libzip compare the checksum,
        // and a mismatch comes back as a negative count.
        const zip_int64_t got = zip_fread(file.get(), buffer, std::min(sizeof buffer, room));
        if (got < 0) {
            return Failure(ZipRead::Status::Corrupt,
                           "first entry does not unpack: " + std::string(zip_file_strerror(file.get())));
        }
        if (got == 0) break;
        // The declared size (already within the limit) bounds the unpacking: an entry that
        // unpacks to more than it declared is stopped at once, not at the limit.
        if (read.bytes.size() + static_cast<size_t>(got) > stat.size) {
            return Failure(ZipRead::Status::TooLarge,
                           "first entry unpacks to more than its declared " + std::to_string(stat.size) +
                               " bytes");
        }
        read.bytes.insert(read.bytes.end(), buffer, buffer + got);
    }
    if (read.bytes.size() != stat.size) {
        return Failure(ZipRead::Status::Corrupt, "first entry unpacks to " + std::to_string(read.bytes.size()) +
                                                     " bytes, not the declared " + std::to_string(stat.size));
    }
    return read;
}

std::optional<std::vector<uint8_t>> ZipSingleEntry(const std::string& entryName, const std::string& content) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_error_fini(&zipError);
    if (!target) return std::nullopt;
    // The extra reference keeps the source alive past zip_close, which drops the archive's own;
    // the written bytes are read from it afterwards.
    zip_source_keep(target);
    const auto giveUp = [target] {
        zip_source_free(target);
        return std::nullopt;
    };
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(target);  // the reference zip_open_from_source did not take
        return giveUp();
    }
    // `content` is not copied here: libzip reads it when zip_close compresses the entry.
    zip_source_t* entry = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!entry || zip_file_add(archive, entryName.c_str(), entry, ZIP_FL_ENC_UTF_8) < 0) {
        // The archive takes over the entry source only when the add succeeds, so a failed add
        // frees it here.
        if (entry) zip_source_free(entry);
        zip_discard(archive);
        return giveUp();
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        return giveUp();
    }
    auto bytes = SourceBytes(target);
    zip_source_free(target);
    return bytes;
}

}  // namespace quill
