/*
 * Holds the values as one JSON object in memory, loaded once by the constructor. Getters look only
 * at that object; a setter or a delete changes it and then writes the whole object out through
 * WriteLocked. mutex_ guards both the object and the last error across threads. SharedPrefs has a
 * separate lock, which covers only the choice of the instance.
 */
#include "platform/os/Prefs.h"

#include <memory>
#include <system_error>

#include "platform/os/AppFolders.h"
#include "platform/os/AtomicFile.h"

namespace quill {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Takes no lock because only the constructor calls it, before another thread can know the object.
// When there is no content, values_ stays the empty object it was initialised with.
void Prefs::Load() {
    const std::optional<std::string> content = ReadWholeFile(file_);
    if (!content) return;
    // The false turns parse exceptions off: broken JSON comes back as a discarded value, while
    // valid JSON such as [1] is turned away by is_object.
    nlohmann::json parsed = nlohmann::json::parse(*content, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    // Keep the unreadable file for whoever looks into it, and start afresh.
    std::filesystem::path aside = file_;
    // Appends to the whole name, so "prefs.json" becomes "prefs.json.bad".
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    lastError_ = file_.string() + " is not a prefs file; kept as " + aside.string();
}

bool Prefs::HasKey(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    return values_.contains(key);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    const int64_t value = it->get<int64_t>();
    // The value is read as 64 bits so the range can be tested before narrowing: 3000000000 gives
    // the default instead of a wrapped negative number.
    if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int32_t>(value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // Integers count as numbers here, so a 3 stored by SetInt reads as 3.0f; GetInt does not
    // accept a stored 3.0 in return.
    if (it == values_.end() || !it->is_number()) return defaultValue;
    return it->get<float>();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

bool Prefs::SetInt(std::string_view key, int32_t value) { return Store(key, value); }

bool Prefs::SetFloat(std::string_view key, float value) { return Store(key, value); }

bool Prefs::SetString(std::string_view key, std::string_view value) { return Store(key, std::string(value)); }

// The value changes in memory before the write, so after a failed write getters return the new
// value and the next successful write includes it.
bool Prefs::Store(std::string_view key, nlohmann::json value) {
    const std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    return WriteLocked();
}

bool Prefs::DeleteKey(std::string_view key) {
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // An absent key leaves nothing to change, so this succeeds without touching the file.
    if (it == values_.end()) return true;
    values_.erase(it);
    return WriteLocked();
}

bool Prefs::DeleteAll() {
    const std::lock_guard lock(mutex_);
    values_ = nlohmann::json::object();
    return WriteLocked();
}

std::string Prefs::LastError() const {
    const std::lock_guard lock(mutex_);
    return lastError_;
}

// The caller must already hold mutex_. It is not recursive, so locking it again here would hang.
bool Prefs::WriteLocked() {
    std::string error;
    if (!WriteFileAtomically(file_, values_.dump(2) + "\n", &error)) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    return true;
}

// A changed data folder replaces the instance and destroys the old one, so callers should ask
// again each time rather than keep the reference across such a change.
Prefs& SharedPrefs() {
    static std::mutex mutex;
    static std::unique_ptr<Prefs> prefs;
    const std::lock_guard lock(mutex);
    const std::filesystem::path file = AppFolders::DataDir() / "prefs.json";
    if (!prefs || prefs->File() != file) prefs = std::make_unique<Prefs>(file);
    return *prefs;
}

}  // namespace quill
