#pragma once
// Key-value preferences kept in a JSON file (an object of key -> number or text). Every change
// is written to the file at once, atomically, so nothing set is lost and the file is never
// half-written. A file that cannot be read as such an object is set aside as "<file>.bad"
// (never overwritten) and the prefs start empty.
//
//   Prefs(file)                   open (and load) the prefs of a file
//   HasKey / DeleteKey / DeleteAll
//   GetInt / GetFloat / GetString the stored value of that type, else the default
//   SetInt / SetFloat / SetString store and write; false when the file could not be written
//   LastError                     why the last load or write failed
//   SharedPrefs                   the app's prefs: "prefs.json" in the data folder

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quill {

class Prefs {
public:
    // Loads the file when it exists; its folder must exist to write.
    explicit Prefs(std::filesystem::path file);

    // Whether a value is stored under the key.
    bool HasKey(std::string_view key) const;
    // The integer under the key; the default when absent or not an integer.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    // The number under the key; the default when absent or not a number.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // The text under the key; the default when absent or not a text.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Stores a value and writes the file; false when the write failed (the value is kept).
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Removes one key or all of them, and writes the file.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // The file the prefs live in.
    const std::filesystem::path& File() const { return file_; }
    // Why the last load or write failed; empty when it did not.
    std::string LastError() const;

private:
    void Load();
    bool Store(std::string_view key, nlohmann::json value);
    bool WriteLocked();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    std::string lastError_;
};

// The app's prefs in the current data folder, opened on first use and opened again when the
// data folder changes.
Prefs& SharedPrefs();

}  // namespace quill
