#include "world/StageRig.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "round/RoundLayers.h"
#include "world/CameraManager.h"
#include "world/StageTheme.h"
#include "world/WallFadeManager.h"

namespace quill {

namespace {

// The round switches cameras on as it goes and rarely off, so the later view of a round must
// outrank the earlier one: home < start < play < jump pad < half time < finish < caught.
struct CameraSlot {
    const char* name;
    Ref<VirtualCamera> CameraManager::*field;
    int priority;
    Vector3 offset;      // from the player, world axes
    float damping;       // seconds to close the gap, each axis
};

constexpr float kAimHeight = 1.0f;

const CameraSlot kSlots[] = {
    // The classic home view looks down over the start, high enough that a wall before the
    // player (stage 1's climbing wall) does not hide the player's legs.
    {"ReadyCam", &CameraManager::ReadyCam, 5, {0, 7.0f, -7.5f}, 0.0f},
    {"StartWaitCam", &CameraManager::StartWaitCam, 10, {3.5f, 6.0f, -9.0f}, 0.0f},
    {"PlayingCam", &CameraManager::PlayingCam, 20, {0, 6.0f, -8.0f}, 0.3f},
    {"GimmickJumpCam", &CameraManager::GimmickJumpCam, 30, {0, 9.0f, -11.0f}, 0.5f},
    {"HalfTimeCam", &CameraManager::HalfTimeCam, 40, {0, 14.0f, -14.0f}, 0.5f},
    // In front of the characters, who turn to (0, -180, 0) at the finish to face it.
    {"FinishCam", &CameraManager::FinishCam, 50, {0, 2.5f, -5.0f}, 0.4f},
    {"LoseCam", &CameraManager::LoseCam, 60, {1.5f, 2.0f, 3.5f}, 0.4f},
    // The new home screen films the player from the front, lower and closer than the classic
    // home view, which it replaces.
    {"NewReadyCam", &CameraManager::NewReadyCam, 6, {0.8f, 2.4f, 5.0f}, 0.0f},
};

// The gimmick popups look at the course from high above while their panels are up: after the
// finish and over the half-time view, so it outranks every round view.
constexpr int kGimmickPanelPriority = 70;
constexpr Vector3 kGimmickPanelOffset{0, 22.0f, -10.0f};

}  // namespace

StageRig BuildStageRig() {
    SceneObject* sun = SceneObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    ApplyCurrentStageTheme();  // sky, fog, sun and the course's palette of the stage's background

    SceneObject* main = SceneObject::Create("Main Camera");
    main->SetTag(Camera::MainCameraTag);
    main->AddComponent<Camera>()->fieldOfView = 50;
    main->AddComponent<CameraBrain>()->defaultBlend = {BlendStyle::EaseInOut, 0.8f};

    StageRig rig;
    SceneObject* managerObject = SceneObject::Create("CameraManager");
    rig.cameras = managerObject->AddComponent<CameraManager>();
    for (const CameraSlot& slot : kSlots) {
        SceneObject* object = SceneObject::Create(slot.name, managerObject->GetTransform());
        auto* camera = object->AddComponent<VirtualCamera>();
        camera->priority = slot.priority;
        camera->followOffset = slot.offset;
        camera->followDamping = {slot.damping, slot.damping, slot.damping};
        camera->aimOffset = {0, kAimHeight, 0};
        camera->fieldOfView = 50;
        // Placed facing the way it looks at the player, as in the shipped scene: a camera whose
        // aim is switched off keeps this heading.
        object->GetTransform()->SetRotation(Quaternion::LookRotation(camera->aimOffset - slot.offset));
        rig.cameras->*slot.field = camera;
        object->SetActive(slot.field == &CameraManager::ReadyCam);
    }
    SceneObject* panelCam = SceneObject::Create("GimmickPanelCam", managerObject->GetTransform());
    auto* panelView = panelCam->AddComponent<VirtualCamera>();
    panelView->priority = kGimmickPanelPriority;
    panelView->followOffset = kGimmickPanelOffset;
    panelView->aimOffset = {0, kAimHeight, 0};
    panelView->fieldOfView = 50;
    panelCam->GetTransform()->SetRotation(Quaternion::LookRotation(panelView->aimOffset - kGimmickPanelOffset));
    panelCam->SetActive(false);
    rig.cameras->GimmickPanelCam = panelCam;

    // The fade volume is a trigger box carried by a kinematic body, so the static walls it
    // passes through report to it. Its own layer meets the course alone: the characters it
    // always reaches into and the coin magnet are nothing it fades.
    SceneObject* fade = SceneObject::Create("WallFade");
    fade->SetLayer(RoundLayers::LayerOf("WallFade"));
    fade->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
    // Unit width and height scaled by 1.5; two deep, so that at a z scale of half the distance
    // it reaches from the camera to the player.
    auto* volume = fade->AddComponent<BoxCollider>();
    volume->SetSize({1, 1, 2});
    volume->SetTrigger(true);
    fade->AddComponent<Rigidbody>()->SetKinematic(true);
    rig.wallFade = fade->AddComponent<WallFadeManager>();
    return rig;
}

void AimStageRig(const StageRig& rig, Transform& player) {
    if (rig.cameras == nullptr) return;
    for (const CameraSlot& slot : kSlots) {
        if (VirtualCamera* camera = (rig.cameras->*slot.field).Get()) {
            camera->follow = &player;
            camera->lookAt = &player;
        }
    }
    if (SceneObject* panelCam = rig.cameras->GimmickPanelCam.Get())
        if (auto* camera = panelCam->GetComponent<VirtualCamera>()) {
            camera->follow = &player;
            camera->lookAt = &player;
        }
}

}  // namespace quill
