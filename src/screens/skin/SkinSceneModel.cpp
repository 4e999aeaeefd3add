/*
 * Swaps the 3D model on show, destroying the old one before looking up the new, so a skin without
 * a resource leaves the place empty.
 */
#include "screens/skin/SkinSceneModel.h"

#include "common/ResourcesData.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "screens/BuiltInResources.h"

namespace quill {

void SkinSceneModel::CreateSkinModel(const SkinEntity& skin) {
    if (SceneObject* old = skinModelObject_.Get()) World::Current().Destroy(old);
    // Cleared before the early return, so no reference to the destroyed model stays behind.
    skinModelObject_ = {};
    const SceneObject* original = LoadBuiltInTemplate("Prefabs/Skin/" + skin.Name);
    if (original == nullptr) return;
    SceneObject* model = World::Current().Instantiate(*original, kModelPosition, Quaternion::Euler(0, 180, 0));  // facing the camera
    skinModelObject_ = model;
}

}  // namespace quill
