#pragma once
// CharacterMagnetTrigger: the player's coin magnet, a trigger volume around the player. While
// the magnet runs, every coin that enters it is pulled to the player over 0.2 s and counted;
// the coin cannot be taken by anyone else on the way, and is then replaced (field) or comes
// back later (direct) as if collected by touch.

#include "platform/core/Component.h"

namespace quill {

class CharacterModel;
class Collider;

namespace Parkour {
class Item;
}  // namespace Parkour

class CharacterMagnetTrigger final : public Component {
    QUILL_COMPONENT(CharacterMagnetTrigger)
public:
    static constexpr float PullTime = 0.2f;         // seconds a coin flies to the player

    // Sizes the volume by "magnet_radius", puts it on the layer "CoinMagnet" (which meets the
    // items' layer only) and starts listening.
    void Init(CharacterModel* model);
    void OnTriggerEnter(Collider& other) override;

    // True when the round plays and `other` is a coin (field or direct).
    static bool IsHitCoin(const Collider& other);
    // Pulls one coin to the player.
    void GetCoinAction(Parkour::Item& coin);

private:
    CharacterModel* model_ = nullptr;
};

}  // namespace quill
