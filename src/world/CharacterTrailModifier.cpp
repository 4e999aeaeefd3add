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
        if (ParseTrailSettings(data->Text(), loaded, error)) _profile = loaded;
    }
    _trailEffectList.clear();
    for (SkinnedMeshRenderer* figure : Owner()->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        TrailRenderer* trail = figure->Owner()->AddComponent<TrailRenderer>();
        trail->Apply(_profile);
        trail->SetEnabled(false);
        _trailEffectList.push_back(trail);
    }
}

void CharacterTrailModifier::SetTrailActive(bool active) {
    _active = active;
    for (const Ref<TrailRenderer>& trail : _trailEffectList)
        if (TrailRenderer* t = trail.Get()) t->SetEnabled(active);
}

void CharacterTrailModifier::RemapReferences(const RefMap& map) {
    for (auto& trail : _trailEffectList) map.Remap(trail);
}

}  // namespace quill
