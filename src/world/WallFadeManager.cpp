/*
 * Fades walls and vault blocks that come between the main camera and the player, by swapping their
 * renderers to a single shared see-through material. Init gathers the transforms, the alpha and
 * the material, and only then opens the listening_ gate. From then on Update places the volume
 * afresh in each frame of play, and the trigger callbacks swap materials as obstacles enter and
 * leave it. Outside play, placing and swapping both rest.
 */
#include "world/WallFadeManager.h"

#include "master/ParameterService.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "common/GlobalInGameTag.h"
#include "common/GlobalTagName.h"

namespace quill {

std::shared_ptr<RenderMaterial> LoadTransParentMaterial() {
    MaterialLibrary& library = MaterialLibrary::Current();
    if (auto loaded = library.Load(WallFadeManager::TransParentMaterialPath)) return loaded;
    return library.Register(WallFadeManager::TransParentMaterialPath,
                            std::make_shared<RenderMaterial>("TransParent", Color{1, 1, 1, 1}, MaterialBlend::Fade));
}

Routine WallFadeManager::Init(const ParameterService& param, std::function<bool()> isPlaying) {
    transform_.Reset(GetTransform());
    fadingValue_ = param.GetParam("fade_block_value");
    SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
    // Player and camera are looked up only here. If either is absent its reference stays empty and
    // SetWallTransform leaves the volume where it is.
    playerTransform_.Reset(player != nullptr ? player->GetTransform() : nullptr);
    Camera* mainCamera = Camera::Main();
    mainCamTransform_.Reset(mainCamera != nullptr ? mainCamera->GetTransform() : nullptr);
    transParentMaterial_ = LoadTransParentMaterial();
    isPlaying_ = std::move(isPlaying);
    SetWallTransform();
    listening_ = true;
    co_return;
}

void WallFadeManager::SetWallTransform() {
    Transform* volume = transform_.Get();
    const Transform* player = playerTransform_.Get();
    const Transform* camera = mainCamTransform_.Get();
    if (volume == nullptr || player == nullptr || camera == nullptr) return;  // nothing to keep in sight
    const Vector3 p = player->Position();
    const Vector3 c = camera->Position();
    // The volume is moved before it is turned, because LookAt works from its new position. With
    // the player at (0, 0, 0) and the camera at (0, 6, -8), the centre is (0, 3, -4), the distance
    // 10 and the z scale 5.
    volume->SetPosition((p + c) * 0.5f);
    volume->LookAt(p);  // keeps the last heading when player and camera meet
    Vector3 scale = volume->LocalScale();
    scale.z = Vector3::Distance(p, c) * 0.5f;
    volume->SetLocalScale(scale);
}

void WallFadeManager::Update() {
    if (listening_ && IsPlaying()) SetWallTransform();
}

bool WallFadeManager::IsObstacle(const SceneObject& object) {
    return object.CompareTag(GlobalTagName::Wall) || object.CompareTag(GlobalTagName::Vault);
}

void WallFadeManager::OnObstacleEnter(SceneObject& other) {
    if (!listening_ || !IsPlaying() || !IsObstacle(other) || !transParentMaterial_) return;
    MeshRenderer* renderer = other.GetComponent<MeshRenderer>();
    if (renderer == nullptr) return;
    // Also keeps the see-through material from being recorded below as the one to restore.
    if (renderer->SharedMaterialPtr() == transParentMaterial_) return;  // already faded
    if (!obstacleMaterial_) {
        obstacleMaterial_ = renderer->SharedMaterialPtr();
        if (!obstacleMaterial_) return;  // an obstacle without a material has nothing to fade from
        // Red, green and blue come from the obstacle and only alpha from the parameter: (0.8, 0.7,
        // 0.6, 1) with a fading value of 0.3 becomes (0.8, 0.7, 0.6, 0.3).
        Color faded = obstacleMaterial_->color;
        faded.a = fadingValue_;
        transParentMaterial_->color = faded;
    }
    renderer->SetSharedMaterial(transParentMaterial_);
}

void WallFadeManager::OnObstacleExit(SceneObject& other) {
    if (!listening_ || !IsPlaying() || !IsObstacle(other) || !obstacleMaterial_) return;
    if (MeshRenderer* renderer = other.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(obstacleMaterial_);
}

void WallFadeManager::OnTriggerEnter(Collider& other) {
    if (SceneObject* object = static_cast<Component&>(other).Owner()) OnObstacleEnter(*object);
}
void WallFadeManager::OnTriggerExit(Collider& other) {
    if (SceneObject* object = static_cast<Component&>(other).Owner()) OnObstacleExit(*object);
}

void WallFadeManager::RemapReferences(const RefMap& map) {
    map.Remap(transform_);
    map.Remap(playerTransform_);
    map.Remap(mainCamTransform_);
}

}  // namespace quill
