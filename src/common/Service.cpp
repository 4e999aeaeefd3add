/*
 * Resolves the service accessors through one registered function pointer. SetHolderLookup stores
 * it, CurrentHolder calls it afresh on each access, and Held picks the wanted member out of the
 * holder or stops the program. The holder is not cached here, so a replaced service is seen at the
 * next accessor call. Current and Modes also answer when there is no holder.
 */
#include "common/Service.h"

#include <string>

#include "common/ProgramError.h"

namespace quill {
namespace {

// Returns a reference so that SetHolderLookup writes the very pointer CurrentHolder reads; it is
// null until then.
Service::HolderLookup& Lookup() {
    static Service::HolderLookup lookup = nullptr;
    return lookup;
}

const ServiceHolder* CurrentHolder() { return Lookup() != nullptr ? Lookup()() : nullptr; }

// The member pointer lets one body serve the accessors: T is deduced from it, so
// &ServiceSet::AdService yields an AdService&.
template <class T>
T& Held(std::shared_ptr<T> ServiceSet::*field, const char* name) {
    const ServiceHolder* holder = CurrentHolder();
    if (holder == nullptr || !(holder->*field)) {
        const std::string what = std::string(name) + " was used before the game manager held it";
        StopOnMisuse(what.c_str());
    }
    // The reference carries no ownership; it is valid only while a shared_ptr still holds the
    // service, so do not keep it across a replacement.
    return *(holder->*field);
}

}  // namespace

ParameterService& Service::Param() { return Held(&ServiceSet::ParameterService, "Service.Param"); }
WordService& Service::Word() { return Held(&ServiceSet::WordService, "Service.Word"); }
VersionService& Service::Version() { return Held(&ServiceSet::VersionService, "Service.Version"); }
PlayerService& Service::Player() { return Held(&ServiceSet::PlayerService, "Service.Player"); }
AdService& Service::Ad() { return Held(&ServiceSet::AdService, "Service.Ad"); }
AnalyticsService& Service::Analytics() { return Held(&ServiceSet::AnalyticsService, "Service.Analytics"); }
ReviewService& Service::Review() { return Held(&ServiceSet::ReviewService, "Service.Review"); }
PushService& Service::Push() { return Held(&ServiceSet::PushService, "Service.Push"); }
SkinService& Service::Skin() { return Held(&ServiceSet::SkinService, "Service.Skin"); }
GimmickService& Service::Gimmick() { return Held(&ServiceSet::GimmickService, "Service.Gimmick"); }
StageService& Service::Stage() { return Held(&ServiceSet::StageService, "Service.Stage"); }
GDPRService& Service::GDPR() { return Held(&ServiceSet::GDPRService, "Service.GDPR"); }
ABTestService& Service::ABTest() { return Held(&ServiceSet::ABTestService, "Service.ABTest"); }

const ServiceSet* Service::Current() { return CurrentHolder(); }

const GameModes& Service::Modes() {
    // Static because a reference to it is returned and must outlive the call.
    static const GameModes allOff;
    const ServiceHolder* holder = CurrentHolder();
    return holder != nullptr ? *holder : allOff;
}

void Service::SetHolderLookup(HolderLookup lookup) { Lookup() = lookup; }

}  // namespace quill
