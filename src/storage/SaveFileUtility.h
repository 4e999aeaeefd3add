#pragma once
// SaveFileUtility: the key-material file and the few loose values kept in the default save file,
// both tagged files in the data folder.
//
// The key-material file "Data.bytes" ships in assets/ and is copied into the data folder at
// boot; its tags "DBKey", "ServerTimeKey" and "ServerTimeIV" hold the database key and the
// server-time key and IV (format: docs/key-material.md). The values are read anew at every use
// and never logged or shown.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/os/TaggedFile.h"

namespace quill {

class SaveFileUtility {
public:
    static constexpr const char* KeyMaterialFileName = "Data.bytes";
    static constexpr const char* DefaultFileName = "SaveFile.json";  // loose values
    static constexpr const char* DBKeyTag = "DBKey";
    static constexpr const char* ServerTimeKeyTag = "ServerTimeKey";
    static constexpr const char* ServerTimeIVTag = "ServerTimeIV";

    static std::filesystem::path KeyMaterialPath();  // "Data.bytes" in the data folder
    static std::filesystem::path DefaultFilePath();  // the loose-values file in the data folder

    // One key-material text; a missing file, tag or data folder, or an empty text, is an error
    // whose message names the file and the tag (never the value).
    static TaggedRead<std::string> ReadKeyMaterial(const std::string& tag);
    static std::string GetDBKey();          // the database key ("" when it cannot be read)
    static std::string GetServerTimeKey();  // hexadecimal key of the server-time reply
    static std::string GetServerTimeIV();   // hexadecimal IV of the server-time reply

    // The stored bool under Key; when there is none, Default is stored under Key and returned.
    // A save file that cannot be parsed is left untouched and Default returned.
    static bool Get(const std::string& Key, bool Default);
    // The same for a text.
    static std::string GetStr(const std::string& Key, const std::string& Default);
    // The same for a 64-bit integer.
    static int64_t GetInt(const std::string& Key, int64_t Default);

    static bool Set(const std::string& Key, bool Value);                  // false when not written
    static bool SetStr(const std::string& Key, const std::string& Value);  // false when not written
    static bool SetInt(const std::string& Key, int64_t Value);            // false when not written
};

}  // namespace quill
