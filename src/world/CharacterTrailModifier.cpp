/*
 * Gives each skinned mesh below the component's object a disabled trail renderer and later
 * switches those trails together. Init fills the list that SetTrailActive walks, so switching
 * before Init reaches no trail.
 */
#include "world/CharacterTrailModifier.h"

#include "common/VelResource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace quill {

void CharacterTrailModifier::Init() {
    // Without a readable settings resource the trail keeps its built-in look.
    if (const auto data = VelResource::Load<DataAsset>(ProfilePath)) {
        TrailSettings loaded;
        std::string error;
        // Parsing goes into a local, so a failed parse leaves profile_ as it was.
        if (ParseTrailSettings(data->Text(), loaded, error)) profile_ = loaded;
    }
    trailEffectList_.clear();
    for (SkinnedMeshRenderer* figure : Owner()->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        TrailRenderer* trail = figure->Owner()->AddComponent<TrailRenderer>();
        trail->Apply(profile_);
        trail->SetEnabled(false);
        trailEffectList_.push_back(trail);
    }
}

void CharacterTrailModifier::SetTrailActive(bool active) {
    active_ = active;
    // A trail that no longer exists resolves to null and is skipped.
    for (const Ref<TrailRenderer>& trail : trailEffectList_)
        if (TrailRenderer* t = trail.Get()) t->SetEnabled(active);
}

void CharacterTrailModifier::RemapReferences(const RefMap& map) {
    for (auto& trail : trailEffectList_) map.Remap(trail);
}

}  // namespace quill
