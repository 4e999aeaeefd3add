#pragma once
// CharacterItemBehaviour: what a character does with an item it runs into. Escapers use every
// item but the key; the player takes the key in either role; only the escaping player takes a
// coin magnet. A character that may not use an item passes through it and the item stays.
//
//   dispatch      GetItemAction (field items) / GetDirectItemAction (hand-placed items)
//   coins, key    counted for the player only; the key goes to the player record
//   jump pads     the gimmick jump while the pad springs, then the pad is passed on
//   timed effects speed-up, invisibility and magnet: a second use restarts the full time
//   warps         to the paired warp (field) or another hand-placed warp (direct)

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "world/ItemType.h"

namespace quill {

class CharacterModel;
class Transform;

namespace Parkour {
class Item;
class DirectItem;
}  // namespace Parkour

class CharacterItemBehaviour final : public Component {
    QUILL_COMPONENT(CharacterItemBehaviour)
public:
    static constexpr float WarpShrinkTime = 0.5f;   // seconds a used warp takes to vanish
    static constexpr float InvisibleItemDelay = 0.5f;  // seconds before a used invisibility item moves on
    static constexpr float HigherGroundHeight = 0.5f;  // a warp landing at this height runs on a platform

    void Init(CharacterModel* model) { model_ = model; }
    void GetItemAction(Parkour::Item& item);              // a field item
    void GetDirectItemAction(Parkour::DirectItem& item);  // an item placed by hand

private:
    bool IsEscaper() const;
    void Vibrate() const;                                  // the player only
    void AddCoinToRound() const;                           // the player only

    void CoinAction(Parkour::Item& item);
    void DirectCoinAction(Parkour::DirectItem& item);
    void KeyAction(Parkour::Item& item);
    void JumpAction(Parkour::Item& item);
    Routine JumpRoutine(Ref<Parkour::Item> item);
    void SpeedUpAction(Parkour::Item& item);
    void DirectSpeedUpAction(Parkour::DirectItem& item);
    void StartSpeedUp();
    void WarpAction(Parkour::Item& item);
    void DirectWarpAction(Parkour::DirectItem& item);
    void WarpTo(const Transform& destination);
    void InvisibleAction(Parkour::Item& item);
    void DirectInvisibleAction(Parkour::DirectItem& item);
    void StartInvisible();
    void DirectMagnetAction(Parkour::DirectItem& item);

    CharacterModel* model_ = nullptr;
};

}  // namespace quill
