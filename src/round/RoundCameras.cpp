/*
 * Forwards a camera switch to whichever stage world is current at the call, keeping no camera
 * state here.
 */
#include "round/RoundCameras.h"

#include "round/RoundWorld.h"
#include "master/ParameterService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "common/Service.h"

namespace quill::RoundCameras {

void SetActive(RoundCamera camera, bool active) { RoundWorld::Current().SetCameraActive(camera, active); }

}  // namespace quill::RoundCameras
