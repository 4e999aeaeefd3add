/*
 * Implements the shared life of course items: Init binds the parts a kind needs, and Respawn hides
 * a used item, waits and scales it back in. DirectItem replaces the set-up and the waiting time
 * but reuses the same Respawn, which gets its interval through a virtual call. The bound parts are
 * references that may be empty, so they are checked before use.
 */
#include "world/Item.h"

#include "common/VelResource.h"
#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/reactive/Timers.h"
#include "platform/tween/Tweens.h"
#include "common/Service.h"
#include "world/RotateItem.h"
#include "world/SpringAnimation.h"
#include "round/RunningRound.h"
#include "world/items/Invisible.h"
#include "world/items/InvisibleDirect.h"

namespace quill::Parkour {
namespace {

constexpr float kGrowTime = 0.2f;                   // seconds a respawned item takes to grow back

}  // namespace

// A field added to Item must be listed here too, or a copy gets its default value instead.
Item::Item(const Item& other)
    : Component(other),
      itemCollider_(other.itemCollider_),
      PosId(other.PosId),
      SpringAnimation(other.SpringAnimation),
      Invisible(other.Invisible),
      itemType_(other.itemType_) {}

void Item::BindCollider() { itemCollider_ = Owner()->GetComponent<CapsuleCollider>(); }

void Item::BindSpring() {
    SpringAnimation = Owner()->GetComponentInChildren<quill::SpringAnimation>(true);
    if (quill::SpringAnimation* spring = SpringAnimation.Get()) spring->Init();
}

void Item::Init() {
    BindCollider();
    switch (Type()) {
    case ItemType::Key:
        if (RotateItem* rotate = Owner()->GetComponentInChildren<RotateItem>(true)) rotate->StartRotate();
        break;
    case ItemType::Jump:
        BindSpring();
        break;
    case ItemType::Invisible:
        Invisible = Owner()->GetComponent<Parkour::Invisible>();
        if (Parkour::Invisible* invisible = Invisible.Get()) invisible->InitParticles();
        break;
    default:
        break;
    }
}

CapsuleCollider* Item::ItemCollider() const { return itemCollider_.Get(); }

void Item::SetColliderEnabled(bool enabled) const {
    if (CapsuleCollider* collider = itemCollider_.Get()) collider->SetEnabled(enabled);
}

float Item::RespawnInterval() const { return Service::Param().GetParam("item_respawn_interval"); }

void Item::Respawn(std::function<void()> onComplete) {
    Transform* transform = GetTransform();
    // Read before the wait, because the callback sets the scale to zero and needs the old size to
    // grow back to. A coin at scale 1.5 goes to 0 and returns to 1.5; a warp returns to 1 whatever
    // it had.
    const Vector3 targetScale = Type() == ItemType::Warp ? Vector3::One() : transform->LocalScale();
    Owner()->SetActive(false);
    SetColliderEnabled(false);
    // Drops a wait left from an earlier call, so the item comes back once, not twice.
    respawnStream_.Dispose();
    // Bound to the object, so destroying the item cancels the wait; a hidden object keeps it.
    Ref<Item> self = this;
    respawnStream_ = Timer(RespawnInterval()).Subscribe([self, targetScale, onComplete](long long) {
        Item* item = self.Get();
        // Checked when the wait ends, not when it starts; on this path onComplete does not run.
        if (item == nullptr || RunningRound::IsFinishing()) return;  // stays hidden
        Transform& t = *item->GetTransform();
        // Zeroed before the object is shown, so it does not appear at full size first.
        t.SetLocalScale(Vector3::Zero());
        item->Owner()->SetActive(true);
        Tweens::Scale(t, targetScale, kGrowTime).SetEase(Ease::Linear).OnComplete([self, onComplete] {
            // The trigger waits for the full size, so a half-grown item cannot be picked up.
            if (Item* grown = self.Get()) grown->SetColliderEnabled(true);
            if (onComplete) onComplete();
        });
    });
    respawnStream_.AddTo(Owner());
}

void Item::GetAction(const Transform& root, ItemType) const {
    const SceneObject* effect = VelResource::LoadTemplate("Prefabs/Effects/PickupStar");
    if (effect == nullptr) return;
    // Takes the collector's position but the effect's own rotation, so the sparkle does not turn
    // with the collector.
    World::Current().Instantiate(*effect, root.Position(), effect->GetTransform()->Rotation());
}

void Item::RemapReferences(const RefMap& map) {
    map.Remap(itemCollider_);
    map.Remap(SpringAnimation);
    map.Remap(Invisible);
}

// ---- DirectItem ---------------------------------------------------------------------------

void DirectItem::Init() {
    // Item::Init is not called, since it would look for the field item's Invisible component
    // instead of InvisibleDirect.
    BindCollider();
    if (Type() == ItemType::Jump) {
        BindSpring();
    } else if (Type() == ItemType::Invisible) {
        // This field hides Item::Invisible, which has another type and is not set here.
        Invisible = Owner()->GetComponent<InvisibleDirect>();
        if (InvisibleDirect* invisible = Invisible.Get()) invisible->InitParticles();
    }
}

float DirectItem::RespawnInterval() const {
    return Service::Param().GetParam(Type() == ItemType::Coin ? "direct_coin_respawn_interval"
                                                              : "direct_gimmick_respawn_interval");
}

void DirectItem::RemapReferences(const RefMap& map) {
    // Covers the base class's own Invisible; the hiding field needs the separate line below.
    Item::RemapReferences(map);
    map.Remap(Invisible);
}

}  // namespace quill::Parkour
