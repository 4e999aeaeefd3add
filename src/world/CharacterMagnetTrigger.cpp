/*
 * Pulls coins to a character whose magnet is running. A coin entering the trigger is checked in
 * OnTriggerEnter, then GetCoinAction parents it to the trigger and tweens it in; the tween's
 * callback puts it back in its old place, counts it for the player and has it respawned. The
 * model's IsMagnet flag is switched by CharacterItemBehaviour. Init must come first, since without
 * a model no entering coin is pulled.
 */
#include "world/CharacterMagnetTrigger.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterModel.h"
#include "round/InGameUtility.h"
#include "round/RoundLayers.h"
#include "common/Service.h"
#include "world/Item.h"
#include "world/StageItemManager.h"
#include "round/RunningRound.h"
#include "common/GlobalTagName.h"

namespace quill {

void CharacterMagnetTrigger::Init(CharacterModel* model) {
    model_ = model;
    const float radius = Service::Param().GetParam("magnet_radius");
    // The parameter is used as a scale on all three axes, so the reach in the world also depends
    // on the collider's own size and the parent's scale.
    GetTransform()->SetLocalScale({radius, radius, radius});
    // On its own layer the magnet meets the course's items alone, not the characters around it
    // or the course it passes through.
    Owner()->SetLayer(RoundLayers::LayerOf("CoinMagnet"));
}

bool CharacterMagnetTrigger::IsHitCoin(const Collider& other) {
    if (!RunningRound::IsPlaying()) return false;
    const SceneObject* object = other.Object();
    if (object == nullptr || !object->CompareTag(GlobalTagName::Item)) return false;
    const Parkour::Item* item = object->GetComponent<Parkour::Item>();
    return item != nullptr && item->Type() == ItemType::Coin;
}

void CharacterMagnetTrigger::OnTriggerEnter(Collider& other) {
    if (model_ == nullptr || !model_->IsMagnet.Value() || !IsHitCoin(other)) return;
    if (Parkour::Item* coin = other.Object()->GetComponent<Parkour::Item>()) GetCoinAction(*coin);
}

void CharacterMagnetTrigger::GetCoinAction(Parkour::Item& coin) {
    CapsuleCollider* collider = coin.ItemCollider();
    if (collider == nullptr) collider = coin.Owner()->GetComponent<CapsuleCollider>();
    if (collider == nullptr) return;
    collider->SetEnabled(false);  // nobody else takes it on the way
    Transform& t = *coin.GetTransform();
    // Recorded before the coin is reparented; when the pull ends, its transform holds a place at
    // the character, not the one in the course.
    const Vector3 worldPosition = t.Position();
    const Vector3 localScale = t.LocalScale();
    const Ref<Transform> parent = t.Parent();
    const bool hadParent = t.Parent() != nullptr;
    // As a child of the trigger the coin follows a running character, and a local move to zero
    // ends right on it.
    t.SetParent(GetTransform(), true);
    const Ref<Parkour::Item> pulled = &coin;
    const Ref<CharacterMagnetTrigger> self = this;
    // Copied now, because the trigger may be gone when the callback runs and the coin must still
    // count.
    const bool isPlayer = model_ != nullptr && model_->IsPlayer;
    Tweens::LocalMove(t, Vector3::Zero(), PullTime).OnComplete([pulled, self, parent, hadParent, worldPosition,
                                                                 localScale, isPlayer] {
        Parkour::Item* item = pulled.Get();
        if (item == nullptr) return;
        Transform& moved = *item->GetTransform();
        item->Owner()->SetActive(false);
        // Back where it was, under its own parent (the scene root if that parent is gone).
        moved.SetParent(hadParent ? parent.Get() : nullptr, true);
        moved.SetPosition(worldPosition);
        // Set after the parent is restored, since reparenting can change the local scale.
        moved.SetLocalScale(localScale);
        if (isPlayer) {
            RunningRound::AddPlayerCoin();
            InGameUtility::PlayMediumVibration();
        }
        if (auto* direct = dynamic_cast<DirectItem*>(item)) direct->Respawn();
        else if (StageItemManager* items = StageItemManager::I()) items->RespawnItem(*item);
        if (const CharacterMagnetTrigger* magnet = self.Get()) item->GetAction(*magnet->GetTransform(), ItemType::Coin);
    });
}

}  // namespace quill
