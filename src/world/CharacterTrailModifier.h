#pragma once
// CharacterTrailModifier: the speed trail of a character. At set-up every figure of the
// character (skinned mesh) gets a trail with the look of the settings resource
// "BuildIn/PlayerTrail", switched off; a speed-up switches them all on while it runs.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/TrailRenderer.h"

namespace quill {

class CharacterTrailModifier final : public Component {
    QUILL_COMPONENT(CharacterTrailModifier)
public:
    static constexpr const char* ProfilePath = "PlayerTrail";  // below the built-in resources

    // Loads the settings and adds the (disabled) trails.
    void Init();
    void SetTrailActive(bool active);
    bool TrailActive() const { return active_; }

    const TrailSettings& Profile() const { return profile_; }
    const std::vector<Ref<TrailRenderer>>& TrailEffects() const { return trailEffectList_; }

    void RemapReferences(const RefMap& map) override;

private:
    TrailSettings profile_;
    std::vector<Ref<TrailRenderer>> trailEffectList_;
    bool active_ = false;
};

}  // namespace quill
