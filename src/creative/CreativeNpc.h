#pragma once
// CreativeNpc: a scripted chaser of a recording scene. While the round plays it runs straight
// at the player (or, with `isControl`, where the gamepad's sticks point); while it does not and
// the opening is over it stands looking at the player. A doctor (`IsDoctor`) carries a trigger
// capsule of radius 1 and height 2: the player running into it ends the scene once — the game
// over, the player's fall-down, the injection with the syringe swung into the hand, and every
// other chaser gone.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quill {

class CharacterPresenter;
class Transform;

class CreativeNpc final : public Component {
    QUILL_COMPONENT(CreativeNpc)
public:
    static constexpr float kCatchRadius = 1;
    static constexpr float kCatchHeight = 2;
    static constexpr float kLookHeight = 0.55f;       // above the player's feet
    static constexpr float kSyringeSeconds = 0.3f;
    static constexpr Vector3 kSyringeHold{-0.615f, 0.11f, 0.44f};
    static constexpr Vector3 kSyringeTurn{213, -390, 169};

    int NpcId = 0;
    bool IsDoctor = false;
    bool isControl = false;                           // steered from the gamepad's sticks
    Ref<Transform> syringeTransform_;                 // the prop of the catch animation

    void Init(CharacterPresenter& presenter);
    bool HasCaught() const { return caught_; }

    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void RemapReferences(const RefMap& map) override;

private:
    Vector2 SteeringDirection() const;
    void Catch(SceneObject& player);

    Ref<CharacterPresenter> presenter_;
    Ref<Transform> myTransform_;
    Ref<Transform> playerTransform_;
    bool caught_ = false;
};

}  // namespace quill
