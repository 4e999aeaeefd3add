#include "world/WallFadeManager.h"

#include "master/ParameterService.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"

namespace quill {

std::shared_ptr<RenderMaterial> LoadTransParentMaterial() {
    MaterialLibrary& library = MaterialLibrary::Current();
    if (auto loaded = library.Load(WallFadeManager::TransParentMaterialPath)) return loaded;
    return library.Register(WallFadeManager::TransParentMaterialPath,
                            std::make_shared<RenderMaterial>("TransParent", Color{1, 1, 1, 1}, MaterialBlend::Fade));
}

Routine WallFadeManager::Init(const ParameterService& param, std::function<bool()> isPlaying) {
    _transform.Reset(GetTransform());
    _fadingValue = param.GetParam("fade_block_value");
    SceneObject* player = World::Current().FindWithTag(PlayerTag);
    _playerTransform.Reset(player != nullptr ? player->GetTransform() : nullptr);
    Camera* mainCamera = Camera::Main();
    _mainCamTransform.Reset(mainCamera != nullptr ? mainCamera->GetTransform() : nullptr);
    _transParentMaterial = LoadTransParentMaterial();
    isPlaying_ = std::move(isPlaying);
    SetWallTransform();
    listening_ = true;
    co_return;
}

void WallFadeManager::SetWallTransform() {
    Transform* volume = _transform.Get();
    const Transform* player = _playerTransform.Get();
    const Transform* camera = _mainCamTransform.Get();
    if (volume == nullptr || player == nullptr || camera == nullptr) return;  // nothing to keep in sight
    const Vector3 p = player->Position();
    const Vector3 c = camera->Position();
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
    return object.CompareTag(WallTag) || object.CompareTag(VaultTag);
}

void WallFadeManager::OnObstacleEnter(SceneObject& other) {
    if (!listening_ || !IsPlaying() || !IsObstacle(other) || !_transParentMaterial) return;
    MeshRenderer* renderer = other.GetComponent<MeshRenderer>();
    if (renderer == nullptr) return;
    if (renderer->SharedMaterialPtr() == _transParentMaterial) return;  // already faded
    if (!_obstacleMaterial) {
        _obstacleMaterial = renderer->SharedMaterialPtr();
        if (!_obstacleMaterial) return;  // an obstacle without a material has nothing to fade from
        Color faded = _obstacleMaterial->color;
        faded.a = _fadingValue;
        _transParentMaterial->color = faded;
    }
    renderer->SetSharedMaterial(_transParentMaterial);
}

void WallFadeManager::OnObstacleExit(SceneObject& other) {
    if (!listening_ || !IsPlaying() || !IsObstacle(other) || !_obstacleMaterial) return;
    if (MeshRenderer* renderer = other.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(_obstacleMaterial);
}

void WallFadeManager::OnTriggerEnter(Collider& other) {
    if (SceneObject* object = static_cast<Component&>(other).Owner()) OnObstacleEnter(*object);
}
void WallFadeManager::OnTriggerExit(Collider& other) {
    if (SceneObject* object = static_cast<Component&>(other).Owner()) OnObstacleExit(*object);
}

void WallFadeManager::RemapReferences(const RefMap& map) {
    map.Remap(_transform);
    map.Remap(_playerTransform);
    map.Remap(_mainCamTransform);
}

}  // namespace quill
