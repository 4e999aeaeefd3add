#pragma once
// Item: the pick-ups of a course. A field item (`Item`) is placed by the stage
// item manager at an item spawn point — in practice always a coin — and is replaced elsewhere
// once used; a direct item (`DirectItem`) was placed by hand in the course and comes back at
// the same place after a while. Every item object carries a capsule trigger and the tag "Item"
// ("Warp" for warps); a character that runs into one asks its item behaviour what to do.
//
//   kind and look   Type / SetItemActive (index 0 of the looks is inactive, 1 active)
//   set-up          Init: binds the collider, the jump pad's spring, the invisibility smoke
//   used and back   Respawn (hide, wait, grow back) / GetAction (the pick-up sparkle)

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reactive/Subscription.h"
#include "world/ItemType.h"

namespace quill {

class CapsuleCollider;
class SpringAnimation;
class Transform;

namespace Parkour {

class Invisible;
class InvisibleDirect;

class Item : public Component {
public:
    // ---- Kind and look ---------------------------------------------------------------------
    virtual ItemType Type() const { return itemType_; }
    virtual void SetItemActive(bool active) = 0;

    // ---- Set-up ----------------------------------------------------------------------------
    // Binds the capsule trigger; a key starts spinning, a jump pad compresses, an
    // invisibility item freezes its puff of smoke.
    virtual void Init();

    // ---- Used and back ---------------------------------------------------------------------
    // Hides the item with its trigger off, waits its respawn interval (cancelled when the item
    // is destroyed), then — unless the round is finishing — grows it back over 0.2 s, turns the
    // trigger on and runs `onComplete`.
    void Respawn(std::function<void()> onComplete = {});
    // The pick-up sparkle at the collector, the same for every type.
    void GetAction(const Transform& root, ItemType type) const;

    CapsuleCollider* ItemCollider() const;
    void SetColliderEnabled(bool enabled) const;

    Ref<CapsuleCollider> itemCollider_;             // the trigger
    int PosId = 0;                                  // item spawn point index (set by the manager)
    Ref<quill::SpringAnimation> SpringAnimation;    // jump pads
    Ref<Parkour::Invisible> Invisible;              // invisibility items

    void RemapReferences(const RefMap& map) override;

protected:
    Item() = default;
    Item(const Item& other);                        // a copy waits for no respawn of the original

    // Seconds a used item stays hidden.
    virtual float RespawnInterval() const;
    void BindCollider();
    void BindSpring();

    ItemType itemType_ = ItemType::Coin;

private:
    Subscription respawnStream_;
};

}  // namespace Parkour

using Parkour::Item;

}  // namespace quill

// The round reaches both kinds through this header.
#include "world/DirectItem.h"
