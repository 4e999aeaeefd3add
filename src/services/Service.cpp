/*
 * Hands out references to services held in the game manager's shared pointers. Each accessor names
 * one manager member and a label, and a shared helper looks up the manager at call time. Nothing
 * is cached here, so a service replaced in the manager is picked up by the next call.
 */
#include "services/Service.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/VelGameManager.h"

namespace quill {
namespace {

// The returned reference takes no share of the ownership, so it is valid only while the shared
// pointer's object lives.
template <class T>
T& Held(std::shared_ptr<T> VelGameManager::*field, const char* name) {
    const VelGameManager* manager = VelGameManager::I();
    if (manager == nullptr || !(manager->*field)) {
        std::fprintf(stderr, "quillrun: %s was used before the game manager held it\n", name);
        std::abort();
    }
    return *(manager->*field);
}

}  // namespace

ParameterService& Service::Param() { return Held(&VelGameManager::ParameterService, "Service.Param"); }
WordService& Service::Word() { return Held(&VelGameManager::WordService, "Service.Word"); }
PlayerService& Service::Player() { return Held(&VelGameManager::PlayerService, "Service.Player"); }
AdService& Service::Ad() { return Held(&VelGameManager::AdService, "Service.Ad"); }
AnalyticsService& Service::Analytics() { return Held(&VelGameManager::AnalyticsService, "Service.Analytics"); }
SkinService& Service::Skin() { return Held(&VelGameManager::SkinService, "Service.Skin"); }
GimmickService& Service::Gimmick() { return Held(&VelGameManager::GimmickService, "Service.Gimmick"); }
StageService& Service::Stage() { return Held(&VelGameManager::StageService, "Service.Stage"); }
ABTestService& Service::ABTest() { return Held(&VelGameManager::ABTestService, "Service.ABTest"); }

}  // namespace quill
