#include "round/RoundCameras.h"

#include "master/ParameterService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "app/Service.h"
#include "world/CameraManager.h"

namespace quill::RoundCameras {

CameraManager* Manager() { return CameraManager::I(); }

Routine Init() {
    if (CameraManager* cameras = Manager()) co_await cameras->Init(Service::Param());
}

void SetActive(RoundCamera camera, bool active) {
    CameraManager* cameras = Manager();
    if (cameras == nullptr) return;
    SceneObject* object = nullptr;
    switch (camera) {
        case RoundCamera::StartWait: object = cameras->StartWaitCam ? cameras->StartWaitCam->Owner() : nullptr; break;
        case RoundCamera::Playing: object = cameras->PlayingCam ? cameras->PlayingCam->Owner() : nullptr; break;
        case RoundCamera::GimmickJump: object = cameras->GimmickJumpCam ? cameras->GimmickJumpCam->Owner() : nullptr; break;
        case RoundCamera::Finish: object = cameras->FinishCam ? cameras->FinishCam->Owner() : nullptr; break;
        case RoundCamera::Lose: object = cameras->LoseCam ? cameras->LoseCam->Owner() : nullptr; break;
        case RoundCamera::HalfTime: object = cameras->HalfTimeCam ? cameras->HalfTimeCam->Owner() : nullptr; break;
        case RoundCamera::GimmickPanel: object = cameras->GimmickPanelCam.Get(); break;
    }
    if (object != nullptr) object->SetActive(active);
}

}  // namespace quill::RoundCameras
