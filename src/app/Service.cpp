/*
 * Resolves each accessor through Held, which takes a pointer to the manager's shared_ptr member
 * and the name to report. The member is read at the time of the call, so a service that the
 * manager has replaced since is picked up without any registration here.
 */
#include "app/Service.h"

#include <memory>
#include <string>

#include "app/ProgramError.h"
#include "app/VelGameManager.h"

namespace quill {
namespace {

// The reference does not share ownership: it is good while the manager holds that instance. Fetch
// it again after the master data is cached anew rather than storing it.
template <class T>
T& Held(std::shared_ptr<T> VelGameManager::*field, const char* name) {
    const VelGameManager* manager = VelGameManager::I();
    if (manager == nullptr || !(manager->*field)) {
        const std::string what = std::string(name) + " was used before the game manager held it";
        // Must not return, as the line below dereferences the manager and the pointer just found
        // missing.
        StopOnMisuse(what.c_str());
    }
    return *(manager->*field);
}

}  // namespace

ParameterService& Service::Param() { return Held(&VelGameManager::ParameterService, "Service.Param"); }
WordService& Service::Word() { return Held(&VelGameManager::WordService, "Service.Word"); }
VersionService& Service::Version() { return Held(&VelGameManager::VersionService, "Service.Version"); }
PlayerService& Service::Player() { return Held(&VelGameManager::PlayerService, "Service.Player"); }
AdService& Service::Ad() { return Held(&VelGameManager::AdService, "Service.Ad"); }
AnalyticsService& Service::Analytics() { return Held(&VelGameManager::AnalyticsService, "Service.Analytics"); }
ReviewService& Service::Review() { return Held(&VelGameManager::ReviewService, "Service.Review"); }
PushService& Service::Push() { return Held(&VelGameManager::PushService, "Service.Push"); }
SkinService& Service::Skin() { return Held(&VelGameManager::SkinService, "Service.Skin"); }
GimmickService& Service::Gimmick() { return Held(&VelGameManager::GimmickService, "Service.Gimmick"); }
StageService& Service::Stage() { return Held(&VelGameManager::StageService, "Service.Stage"); }
GDPRService& Service::GDPR() { return Held(&VelGameManager::GDPRService, "Service.GDPR"); }
ABTestService& Service::ABTest() { return Held(&VelGameManager::ABTestService, "Service.ABTest"); }

}  // namespace quill
