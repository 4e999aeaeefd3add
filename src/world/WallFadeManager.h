#pragma once
// WallFadeManager: keeps the player in sight. Its object carries a trigger volume that is
// stretched along the line from the main camera to the player; walls and vaulting obstacles
// inside it are drawn with the see-through material while the round is playing. A scene
// singleton of the game scene.
//
//   set-up      Init: reads the fade alpha, finds player and camera, loads the material
//   volume      SetWallTransform: midpoint, facing the player, z scale half the distance
//   fading      OnObstacleEnter / OnObstacleExit (from the volume's trigger callbacks)

#include <functional>
#include <memory>

#include "common/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderMaterial.h"
#include "platform/routine/Routine.h"

namespace quill {

class ParameterService;
class SceneObject;
class Transform;

class WallFadeManager final : public SceneSingleton<WallFadeManager> {
    QUILL_COMPONENT(WallFadeManager)
public:
    static constexpr const char* TransParentMaterialPath = "BuildIn/Materials/TransParent";

    // ---- Set-up ----------------------------------------------------------------------------
    // Reads "fade_block_value", finds the player (tag "Player") and the main camera, loads
    // the see-through material, places the volume once and starts listening. `isPlaying`
    // tells whether the round is playing; fading and the per-frame placing happen only then.
    // A routine that ends in the frame it starts; `param` must outlive its start.
    Routine Init(const ParameterService& param, std::function<bool()> isPlaying);

    // ---- Volume ----------------------------------------------------------------------------
    // Centres the volume between player and camera, turns it to the player and stretches its
    // z scale to half their distance (x and y as set in the scene).
    void SetWallTransform();

    // ---- Fading (the trigger callbacks land here) ------------------------------------------
    void OnObstacleEnter(SceneObject& other);
    void OnObstacleExit(SceneObject& other);

    // ---- State -----------------------------------------------------------------------------
    bool IsListening() const { return listening_; }
    float FadingValue() const { return fadingValue_; }
    const std::shared_ptr<RenderMaterial>& TransParentMaterial() const { return transParentMaterial_; }
    const std::shared_ptr<RenderMaterial>& ObstacleMaterial() const { return obstacleMaterial_; }

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void RemapReferences(const RefMap& map) override;

private:
    bool IsPlaying() const { return isPlaying_ && isPlaying_(); }
    static bool IsObstacle(const SceneObject& object);

    Ref<Transform> transform_;                              // own transform: the volume
    float fadingValue_ = 0.0f;                              // alpha of faded obstacles
    Ref<Transform> playerTransform_;                        // the object tagged "Player"
    Ref<Transform> mainCamTransform_;                       // the main camera
    std::shared_ptr<RenderMaterial> transParentMaterial_;   // the see-through material
    std::shared_ptr<RenderMaterial> obstacleMaterial_;      // to restore; empty until a fade

    std::function<bool()> isPlaying_;
    bool listening_ = false;
};

// The built-in see-through material: loaded from the material library, registered there
// (fade blending, white) when no one has registered it yet.
std::shared_ptr<RenderMaterial> LoadTransParentMaterial();

}  // namespace quill
