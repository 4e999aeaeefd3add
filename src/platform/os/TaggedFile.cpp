/*
 * Reads or rewrites a whole JSON file on each call; a TaggedFile itself remembers nothing but the
 * path. The getters go through Read, the setters and Remove through Update, and both begin with
 * Load, which turns a failure into a status and a message. Update loads, changes one tag in memory
 * and writes everything back, with no lock in between, so writers of the same file must take
 * turns. The ordered JSON type keeps the tags in their existing order when the file is rewritten.
 */
#include "platform/os/TaggedFile.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/os/AtomicFile.h"

namespace quill {
namespace {

using Json = nlohmann::ordered_json;

// A tagged file holds a few short values; anything larger is not one, and is not read whole.
constexpr std::uintmax_t kMaxTaggedFileBytes = 1 << 20;

// The defaults describe an empty but valid file. Update depends on this: for a missing file it
// changes this empty object and writes it.
struct LoadedFile {
    Json document = Json::object();
    TaggedStatus status = TaggedStatus::Ok;
    std::string error;
};

LoadedFile Load(const std::filesystem::path& path) {
    LoadedFile loaded;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        loaded.status = TaggedStatus::MissingFile;
        loaded.error = "file '" + path.string() + "' does not exist";
        return loaded;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The limit is 1 << 20 = 1048576 bytes, and a file of exactly that size is still read. If the
    // size cannot be found, the read below decides the outcome.
    if (!ec && size > kMaxTaggedFileBytes) {
        loaded.status = TaggedStatus::Corrupt;
        loaded.error = "file '" + path.string() + "' is too large to be a tagged file";
        return loaded;
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        loaded.status = TaggedStatus::IoError;
        loaded.error = "file '" + path.string() + "' cannot be read";
        return loaded;
    }
    // Parsing without exceptions gives a discarded value for broken text, an empty file included.
    // Valid JSON that is no object, such as [1], ends up with the same Corrupt status.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        loaded.status = TaggedStatus::Corrupt;
        loaded.error = "file '" + path.string() + "' is not a tagged file (a JSON object of tags)";
        return loaded;
    }
    loaded.document = std::move(parsed);
    return loaded;
}

// The pointer parameter only selects the overload for a type. Callers pass a null pointer and it
// is never followed.
const char* TypeName(const std::string*) { return "a text"; }
const char* TypeName(const bool*) { return "a bool"; }
const char* TypeName(const int64_t*) { return "an integer"; }

bool HasType(const Json& value, const std::string*) { return value.is_string(); }
bool HasType(const Json& value, const bool*) { return value.is_boolean(); }
// A number written with a fraction, such as 3.0, is not an integer here and reads as WrongType.
bool HasType(const Json& value, const int64_t*) { return value.is_number_integer(); }

// Checks the file, then the tag, then the type; the first one that fails sets the status and
// leaves value at T{}. A new value type needs its own TypeName and HasType overloads.
template <class T>
TaggedRead<T> Read(const std::filesystem::path& path, const std::string& tag) {
    TaggedRead<T> read;
    LoadedFile loaded = Load(path);
    if (loaded.status != TaggedStatus::Ok) {
        read.status = loaded.status;
        read.error = loaded.error;
        return read;
    }
    const auto it = loaded.document.find(tag);
    if (it == loaded.document.end()) {
        read.status = TaggedStatus::MissingTag;
        read.error = std::string("'") + TaggedFile::Address(path, tag) + "' has no value";
        return read;
    }
    if (!HasType(*it, static_cast<const T*>(nullptr))) {
        read.status = TaggedStatus::WrongType;
        read.error = std::string("'") + TaggedFile::Address(path, tag) + "' is not " +
                     TypeName(static_cast<const T*>(nullptr));
        return read;
    }
    // HasType has already matched the JSON type, so this conversion does not throw a type error.
    read.value = it->get<T>();
    return read;
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// A missing file is accepted, so the first write creates it. Other load failures return before
// `change` runs, which is what keeps an unparsable file from being replaced by a nearly empty one.
template <class Change>
bool Update(const std::filesystem::path& path, std::string* error, Change change) {
    LoadedFile loaded = Load(path);
    if (loaded.status != TaggedStatus::Ok && loaded.status != TaggedStatus::MissingFile) {
        return Fail(error, loaded.error + "; it is left as it is");
    }
    change(loaded.document);
    std::string text;
    // The JSON library checks text for valid UTF-8 when dumping, not when a value is assigned. Bad
    // text therefore shows up here, before the file on disk is touched.
    try {
        text = loaded.document.dump(2) + "\n";
    } catch (const Json::exception&) {
        return Fail(error, "a value for '" + path.string() + "' is not valid UTF-8 text");
    }
    return WriteFileAtomically(path, text, error);
}

}  // namespace

TaggedFile::TaggedFile(std::filesystem::path path) : path_(std::move(path)) {}

TaggedRead<std::string> TaggedFile::GetString(const std::string& tag) const {
    return Read<std::string>(path_, tag);
}

TaggedRead<bool> TaggedFile::GetBool(const std::string& tag) const { return Read<bool>(path_, tag); }

TaggedRead<int64_t> TaggedFile::GetInt(const std::string& tag) const {
    return Read<int64_t>(path_, tag);
}

// Asks only whether the tag is present, whatever its type; a file that fails to load counts as not
// having it.
bool TaggedFile::Has(const std::string& tag) const {
    const LoadedFile loaded = Load(path_);
    return loaded.status == TaggedStatus::Ok && loaded.document.contains(tag);
}

bool TaggedFile::SetString(const std::string& tag, const std::string& value, std::string* error) {
    return Update(path_, error, [&](Json& document) { document[tag] = value; });
}

bool TaggedFile::SetBool(const std::string& tag, bool value, std::string* error) {
    return Update(path_, error, [&](Json& document) { document[tag] = value; });
}

bool TaggedFile::SetInt(const std::string& tag, int64_t value, std::string* error) {
    return Update(path_, error, [&](Json& document) { document[tag] = value; });
}

// Erasing an absent tag is not an error, and the file is written all the same; for a missing file
// that creates one holding an empty object.
bool TaggedFile::Remove(const std::string& tag, std::string* error) {
    return Update(path_, error, [&](Json& document) { document.erase(tag); });
}

std::string TaggedFile::Address(const std::filesystem::path& path, const std::string& tag) {
    return path.string() + "?tag=" + tag;
}

}  // namespace quill
