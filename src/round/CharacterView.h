#pragma once
// CharacterView: how a character looks — the chaser or escaper model, the player's skin, the
// chasers' size, the name label above it and the chasers' ground circle. NPC escapers wear the
// NPC sweater ("Materials/NpcSweater") in the second slot of their model's "TTBSweater" mesh.

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "round/CharacterStateType.h"

namespace quill {

class RenderMaterial;
class SceneObject;
class Text;

class CharacterView final : public Component {
    QUILL_COMPONENT(CharacterView)
public:
    static constexpr const char* NpcSweaterMaterialPath = "Materials/NpcSweater";
    static constexpr const char* NpcSweaterMeshName = "TTBSweater";
    static constexpr Color NpcSweaterColor{0.78f, 0.22f, 0.2f, 1};  // the built-in sweater, when no course registers one

    // The shared NPC sweater material (registered with its built-in colour on first use).
    static std::shared_ptr<RenderMaterial> LoadNpcSweaterMaterial();
    void Init(CharacterMoveType type, bool isPlayer, const std::string& name);
    void SetPlayerSkin();
    void SetNpcSkin();
    void InitName(bool isPlayer, bool isChase, const std::string& name);
    void InitChaseCircle(bool active);
    void SetNameColor(bool isPlayer, bool isChase);
    void SetSize();
    void UpdateChaseCircleHeight();
    void UpdateChaseCirclePos();

    SceneObject* ChaseModel() const { return chaseModel_.Get(); }
    SceneObject* EscapeModel() const { return escapeModel_.Get(); }
    SceneObject* ChaseCircle() const;
    const std::string& NameShown() const { return name_; }
    void OnDestroy() override;                      // the ground circle is not parented

private:
    Ref<SceneObject> chaseModel_;
    Ref<SceneObject> escapeModel_;
    Ref<Text> nameText_;
    float chaseModelSize_ = 1;
    Ref<Transform> chaseCircle_;
    Vector3 chaseCirclePos_;
    std::string name_;
};

}  // namespace quill
