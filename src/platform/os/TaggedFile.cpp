#include "platform/os/TaggedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quill {
namespace {

using Json = nlohmann::ordered_json;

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
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        loaded.status = TaggedStatus::IoError;
        loaded.error = "file '" + path.string() + "' cannot be read";
        return loaded;
    }
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        loaded.status = TaggedStatus::Corrupt;
        loaded.error = "file '" + path.string() + "' is not a tagged file (a JSON object of tags)";
        return loaded;
    }
    loaded.document = std::move(parsed);
    return loaded;
}

const char* TypeName(const std::string*) { return "a text"; }
const char* TypeName(const bool*) { return "a bool"; }
const char* TypeName(const int64_t*) { return "an integer"; }

bool HasType(const Json& value, const std::string*) { return value.is_string(); }
bool HasType(const Json& value, const bool*) { return value.is_boolean(); }
bool HasType(const Json& value, const int64_t*) { return value.is_number_integer(); }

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
    read.value = it->get<T>();
    return read;
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Writes the whole text to a temporary file beside the target, flushes it to disk and renames
// it over the target, so readers see the old or the new file and never a torn one.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string* error) {
    const std::string temp = path.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, "cannot write '" + temp + "': " + std::strerror(errno));
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, "cannot write '" + temp + "': " + reason);
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace '" + path.string() + "': " + reason);
    }
    return true;
}

template <class Change>
bool Update(const std::filesystem::path& path, std::string* error, Change change) {
    LoadedFile loaded = Load(path);
    if (loaded.status != TaggedStatus::Ok && loaded.status != TaggedStatus::MissingFile) {
        return Fail(error, loaded.error + "; it is left as it is");
    }
    change(loaded.document);
    std::string text;
    try {
        text = loaded.document.dump(2) + "\n";
    } catch (const Json::exception&) {
        return Fail(error, "a value for '" + path.string() + "' is not valid UTF-8 text");
    }
    return WriteAtomically(path, text, error);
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

bool TaggedFile::Remove(const std::string& tag, std::string* error) {
    return Update(path_, error, [&](Json& document) { document.erase(tag); });
}

std::string TaggedFile::Address(const std::filesystem::path& path, const std::string& tag) {
    return path.string() + "?tag=" + tag;
}

}  // namespace quill
