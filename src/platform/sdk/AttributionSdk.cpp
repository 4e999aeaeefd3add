/*
 * Hands out one instance per well-formed key and sends the events of them all through one Write
 * into a shared log, whose lines carry no key.
 */
#include "platform/sdk/AttributionSdk.h"

#include "platform/sdk/SdkDispatcher.h"

namespace quill {

void AttributionInstance::Connect() {
    if (connected_) return;
    connected_ = true;
    sdk_.Write("connect");
}

void AttributionInstance::SendEvent(const std::string& eventName) { sdk_.Write(eventName); }

bool AttributionSdk::IsValidApiKey(std::string_view apiKey) {
    if (apiKey.size() != 32) return false;
    for (const char c : apiKey)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

AttributionInstance* AttributionSdk::GetInstance(const std::string& apiKey) {
    if (!IsValidApiKey(apiKey)) return nullptr;
    // A new key gets an empty slot, filled below; later calls return the same pointer, which the
    // map owns.
    std::unique_ptr<AttributionInstance>& instance = instances_[apiKey];
    // make_unique could not reach the private constructor; this class is a friend.
    if (instance == nullptr) instance.reset(new AttributionInstance(*this));
    return instance.get();
}

void AttributionSdk::Write(const std::string& eventName) const {
    log_.Append(nlohmann::json{{"event", eventName}, {"time", clock_ ? clock_() : WallClockSeconds()}});
}

}  // namespace quill
