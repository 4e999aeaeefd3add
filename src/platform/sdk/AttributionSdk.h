#pragma once
// AttributionSdk: the local stand-in for an attribution SDK. The game gets an instance for its
// API key, connects it, and sends events by name; each goes as a JSON line to
// "attribution-events.jsonl" in the data folder:
//   {"event":"connect","time":1767000000}   {"event":"Stage_Clear_5","time":1767000100}
// The API key is checked (32 upper-case letters and digits, as the real service issues them)
// and never written anywhere.
//
//   GetInstance(key)   the instance for that key; nullptr for a malformed key
//   AttributionInstance::Connect / SendEvent / IsConnected

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/EventLogFile.h"

namespace quill {

class World;

class AttributionInstance {
public:
    // Connects (once): a "connect" line.
    void Connect();
    bool IsConnected() const { return connected_; }
    // An event by name; events sent before Connect are recorded too (the real SDK queues them).
    void SendEvent(const std::string& eventName);

private:
    friend class AttributionSdk;
    explicit AttributionInstance(const class AttributionSdk& sdk) : sdk_(sdk) {}
    const AttributionSdk& sdk_;
    bool connected_ = false;
};

class AttributionSdk {
public:
    static constexpr const char* kEventFileName = "attribution-events.jsonl";

    explicit AttributionSdk(World& world) {}

    AttributionInstance* GetInstance(const std::string& apiKey);
    static bool IsValidApiKey(std::string_view apiKey);

    std::filesystem::path EventFile() const { return log_.Path(); }
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

private:
    friend class AttributionInstance;
    void Write(const std::string& eventName) const;

    mutable EventLogFile log_{kEventFileName};
    std::map<std::string, std::unique_ptr<AttributionInstance>> instances_;
    std::function<int64_t()> clock_;
};

}  // namespace quill
