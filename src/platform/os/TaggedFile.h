#pragma once
// TaggedFile: a small file of tagged values (tag -> text, bool or 64-bit integer).
//
// Index
//   TaggedStatus, TaggedRead   what a read found, with a readable error
//   TaggedFile                 read, write and remove values of one file
//   TaggedFile::Address        the "file?tag=tag" form used in messages
//
// The file is a UTF-8 JSON object whose members are the tags (format: docs/key-material.md).
// Every call reads the file anew, so a file replaced by another part of the program is seen at
// once. Writes go to a temporary file that is flushed and renamed over the old one, so a crash
// leaves either the old or the new file, never half of one. A file that cannot be parsed is
// never overwritten: a write into it fails and keeps it for inspection.

#include <cstdint>
#include <filesystem>
#include <string>

namespace quill {

enum class TaggedStatus {
    Ok,           // the value was found and has the asked type
    MissingFile,  // the file does not exist
    MissingTag,   // the file has no value under the tag
    WrongType,    // the value under the tag has another type
    Corrupt,      // the file is not a tagged file (not a JSON object)
    IoError,      // the file exists but cannot be read or written
};

template <class T>
struct TaggedRead {
    T value{};                        // the value; T{} unless status is Ok
    TaggedStatus status = TaggedStatus::Ok;  // what the read found
    std::string error;                // readable reason when status is not Ok; never holds a value
    bool ok() const { return status == TaggedStatus::Ok; }
};

class TaggedFile {
public:
    explicit TaggedFile(std::filesystem::path path);  // a file of tagged values at this path

    const std::filesystem::path& Path() const { return path_; }  // where the file lives

    // ---- reading -------------------------------------------------------------------------
    TaggedRead<std::string> GetString(const std::string& tag) const;  // text under a tag
    TaggedRead<bool> GetBool(const std::string& tag) const;            // bool under a tag
    TaggedRead<int64_t> GetInt(const std::string& tag) const;          // integer under a tag
    bool Has(const std::string& tag) const;  // true when the file holds a value under the tag

    // ---- writing (each returns false and fills *error when the file cannot be written) ------
    bool SetString(const std::string& tag, const std::string& value, std::string* error = nullptr);
    bool SetBool(const std::string& tag, bool value, std::string* error = nullptr);
    bool SetInt(const std::string& tag, int64_t value, std::string* error = nullptr);
    bool Remove(const std::string& tag, std::string* error = nullptr);  // drop one tag

    // "file?tag=tag": how a single value is named in messages.
    static std::string Address(const std::filesystem::path& path, const std::string& tag);

private:
    std::filesystem::path path_;
};

}  // namespace quill
