#pragma once
// The one object that owns every service for the whole process. This is the part the round
// reaches: the services it calls and the three recording-scene flags. Boot settings, the
// master-data load and the rebuilding of the services join this class with the game manager.

#include <memory>

#include "app/SceneSingleton.h"
#include "master/ParameterService.h"
#include "master/WordService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "services/ABTestService.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "services/StageService.h"

namespace quill {

class VelGameManager : public SceneSingleton<VelGameManager> {
    QUILL_COMPONENT(VelGameManager)
public:
    std::shared_ptr<quill::PlayerService> PlayerService;
    std::shared_ptr<quill::AdService> AdService;
    std::shared_ptr<quill::ParameterService> ParameterService;
    std::shared_ptr<quill::WordService> WordService;
    std::shared_ptr<quill::AnalyticsService> AnalyticsService;
    std::shared_ptr<quill::SkinService> SkinService;
    std::shared_ptr<quill::GimmickService> GimmickService;
    std::shared_ptr<quill::StageService> StageService;
    std::shared_ptr<quill::ABTestService> ABTestService;

    bool IsCreativeMode = false;               // boot opens the recording scene instead
    bool IsDestroyAllDoctorWhenCatch = false;  // recording scenes: hide the other chasers on a catch
    bool IsControlDoctor = false;              // recording scenes: chaser 1 steered by the gamepad
};

}  // namespace quill
