/*
 * Finds the two tagged files in the data folder and reads or writes single values in them. Each
 * call makes its own TaggedFile, so no value is cached here. Key texts pass through
 * ReadKeyMaterial, which turns a missing folder or an empty text into an error. The loose values
 * share GetOrStore and Store, which take TaggedFile member functions so that one body serves bool,
 * text and integer.
 */
#include "storage/SaveFileUtility.h"

#include "storage/AbstructDAO.h"

namespace quill {
namespace {

// An empty path stands for a missing data folder, and callers that open the file test for it
// first. Appending the name to an empty folder would give a relative path in the working directory
// instead.
std::filesystem::path InDataFolder(const char* name, std::string* why = nullptr) {
    const std::string folder = AbstructDAO::Define::DataFolder(why);
    if (folder.empty()) return {};
    return std::filesystem::path(folder) / name;
}

// Reads a value of the default save file, storing Default when the file has none.
template <class T, class Getter, class Setter>
T GetOrStore(const std::string& key, const T& fallback, Getter get, Setter set) {
    const std::filesystem::path path = SaveFileUtility::DefaultFilePath();
    if (path.empty()) return fallback;
    TaggedFile file(path);
    const TaggedRead<T> read = (file.*get)(key);
    if (read.ok()) return read.value;
    // Only an absent file or tag is filled in; after other failures the file is left as it is. The
    // result of the write is ignored, since the fallback is returned either way. With no value
    // stored, GetInt(key, 5) returns 5 and stores it, so a later GetInt(key, 9) returns 5.
    if (read.status == TaggedStatus::MissingFile || read.status == TaggedStatus::MissingTag) {
        (file.*set)(key, fallback, nullptr);
    }
    return fallback;
}

template <class T, class Setter>
bool Store(const std::string& key, const T& value, Setter set) {
    const std::filesystem::path path = SaveFileUtility::DefaultFilePath();
    if (path.empty()) return false;
    TaggedFile file(path);
    return (file.*set)(key, value, nullptr);
}

}  // namespace

std::filesystem::path SaveFileUtility::KeyMaterialPath() { return InDataFolder(KeyMaterialFileName); }

std::filesystem::path SaveFileUtility::DefaultFilePath() { return InDataFolder(DefaultFileName); }

TaggedRead<std::string> SaveFileUtility::ReadKeyMaterial(const std::string& tag) {
    std::string why;
    const std::filesystem::path path = InDataFolder(KeyMaterialFileName, &why);
    if (path.empty()) {
        TaggedRead<std::string> missing;
        missing.status = TaggedStatus::MissingFile;
        missing.error = "key material: the key-material file cannot be found without a data folder: " + why;
        return missing;
    }
    TaggedRead<std::string> read = TaggedFile(path).GetString(tag);
    // An empty text is reported as a missing tag, so a caller that tests ok() need not test the
    // text as well.
    if (read.ok() && read.value.empty()) {
        read.status = TaggedStatus::MissingTag;
        read.error = "'" + TaggedFile::Address(path, tag).append("' is empty");
    }
    if (!read.ok()) read.error.insert(0, std::string_view("key material: "));
    return read;
}

// This getter and the two below drop the status and the error text; a caller that needs the reason
// for an empty result has to use ReadKeyMaterial.
std::string SaveFileUtility::GetDBKey() { return ReadKeyMaterial(DBKeyTag).value; }

std::string SaveFileUtility::GetServerTimeKey() { return ReadKeyMaterial(ServerTimeKeyTag).value; }

std::string SaveFileUtility::GetServerTimeIV() { return ReadKeyMaterial(ServerTimeIVTag).value; }

bool SaveFileUtility::Get(const std::string& Key, bool Default) {
    return GetOrStore(Key, Default, &TaggedFile::GetBool, &TaggedFile::SetBool);
}

std::string SaveFileUtility::GetStr(const std::string& Key, const std::string& Default) {
    return GetOrStore(Key, Default, &TaggedFile::GetString, &TaggedFile::SetString);
}

int64_t SaveFileUtility::GetInt(const std::string& Key, int64_t Default) {
    return GetOrStore(Key, Default, &TaggedFile::GetInt, &TaggedFile::SetInt);
}

bool SaveFileUtility::Set(const std::string& Key, bool Value) {
    return Store(Key, Value, &TaggedFile::SetBool);
}

bool SaveFileUtility::SetStr(const std::string& Key, const std::string& Value) {
    return Store(Key, Value, &TaggedFile::SetString);
}

bool SaveFileUtility::SetInt(const std::string& Key, int64_t Value) {
    return Store(Key, Value, &TaggedFile::SetInt);
}

}  // namespace quill
