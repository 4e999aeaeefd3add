/*
 * Carries out what happens when a character touches an item. The two dispatch methods turn the
 * item's type into one action, which checks who may use it, gives the effect and passes the item
 * on: field items through StageItemManager, direct items through their own Respawn. Timed effects
 * keep their end timer in the character's model, so a second use can find and cancel it. Tweens,
 * timers and the jump routine outlast the call, so they hold the item by Ref and look it up again.
 * Init must have supplied the model, or both dispatch methods do nothing.
 */
#include "world/CharacterItemBehaviour.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/reactive/Timers.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterModel.h"
#include "round/CharacterTransform.h"
#include "round/InGameUtility.h"
#include "services/PlayerService.h"
#include "common/Service.h"
#include "world/Item.h"
#include "world/SpringAnimation.h"
#include "world/StageItemManager.h"
#include "round/RunningRound.h"
#include "world/items/Invisible.h"
#include "world/items/InvisibleDirect.h"
#include "world/items/Warp.h"
#include "world/items/WarpDirect.h"
#include "common/GlobalTagName.h"
#include "common/GlobalSoundName.h"
#include "common/VelAudioManager.h"

namespace quill {
namespace {

using Parkour::DirectItem;
using Parkour::Item;

void RespawnFieldItem(Item& item) {
    if (StageItemManager* items = StageItemManager::I()) items->RespawnItem(item);
}

// A used warp shrinks away with its trigger off; `then` runs when it is gone, unless the
// round is finishing by then.
void ShrinkWarp(Item& warp, std::function<void(Item&)> then) {
    // Off before the tween starts, so the warp cannot be used again while it shrinks. For a pair
    // this also keeps the arriving character from being sent straight back.
    warp.SetColliderEnabled(false);
    Ref<Item> self = &warp;
    Tweens::Scale(*warp.GetTransform(), Vector3::Zero(), CharacterItemBehaviour::WarpShrinkTime)
        .SetEase(Ease::Linear)
        .OnComplete([self, then] {
            Item* shrunk = self.Get();
            if (shrunk == nullptr || RunningRound::IsFinishing()) return;
            then(*shrunk);
        });
}

// Restarts a timed effect: the running end timer (if any) is cancelled, the flag is set and a
// new timer of `seconds` clears it. Bound to the character, so it ends with it.
template <class SetFlag>
void RestartTimed(Subscription& stream, const Component& owner, double seconds, SetFlag setFlag) {
    // `stream` is the model's own field, so the timer of an earlier use is found here. Left
    // running, it would cut the new effect short: with 5 s and a second use at 3 s, it would clear
    // the flag at 5 s instead of 8 s.
    stream.Dispose();
    setFlag(true);
    stream = Timer(seconds).Subscribe([setFlag](long long) { setFlag(false); });
    stream.AddTo(owner);
}

// The used item puffs its smoke, turns its trigger off and half a second later, unless the
// round is finishing, moves on by `passOn`.
void PassOnInvisibleItem(Item& item, void (*passOn)(Item&)) {
    // The item stays in place for the delay, so without this it could be used again.
    item.SetColliderEnabled(false);
    Ref<Item> used = &item;
    Timer(CharacterItemBehaviour::InvisibleItemDelay)
        .Subscribe([used, passOn](long long) {
            Item* gone = used.Get();
            if (gone != nullptr && !RunningRound::IsFinishing()) passOn(*gone);
        })
        .AddTo(item.Owner());
}

}  // namespace

// ---- Who may use what ---------------------------------------------------------------------

bool CharacterItemBehaviour::IsEscaper() const {
    return model_ != nullptr && model_->CurrentMoveType == CharacterMoveType::Escape;
}

// Reads the model without a null check, as AddCoinToRound does: both dispatch methods turn back
// without a model, so a new caller from elsewhere must check it first.
void CharacterItemBehaviour::Vibrate() const {
    if (model_->IsPlayer) InGameUtility::PlayMediumVibration();
}

void CharacterItemBehaviour::AddCoinToRound() const {
    if (!model_->IsPlayer) return;
    RunningRound::AddPlayerCoin();
    InGameUtility::PlayMediumVibration();
}

// ---- Dispatch -----------------------------------------------------------------------------

void CharacterItemBehaviour::GetItemAction(Item& item) {
    if (model_ == nullptr) return;
    switch (item.Type()) {
    case ItemType::Coin: return CoinAction(item);
    case ItemType::Key: return KeyAction(item);
    case ItemType::SpeedUp: return SpeedUpAction(item);
    case ItemType::Jump: return JumpAction(item);
    case ItemType::Warp: return WarpAction(item);
    case ItemType::Invisible: return InvisibleAction(item);
    // A field magnet does nothing; magnets act through GetDirectItemAction, just as keys act only
    // through this method.
    case ItemType::Magnet: return;
    }
}

void CharacterItemBehaviour::GetDirectItemAction(DirectItem& item) {
    if (model_ == nullptr) return;
    switch (item.Type()) {
    case ItemType::Coin: return DirectCoinAction(item);
    case ItemType::SpeedUp: return DirectSpeedUpAction(item);
    case ItemType::Jump: return JumpAction(item);
    case ItemType::Warp: return DirectWarpAction(item);
    case ItemType::Invisible: return DirectInvisibleAction(item);
    case ItemType::Magnet: return DirectMagnetAction(item);
    case ItemType::Key: return;
    }
}

// ---- Coins and the key --------------------------------------------------------------------

void CharacterItemBehaviour::CoinAction(Item& item) {
    if (!IsEscaper()) return;
    // The pick-up effect first: replacing the coin destroys it, at once when this runs
    // between frames.
    item.GetAction(*GetTransform(), ItemType::Coin);
    RespawnFieldItem(item);
    AddCoinToRound();
}

void CharacterItemBehaviour::DirectCoinAction(DirectItem& item) {
    if (!IsEscaper()) return;
    item.GetAction(*GetTransform(), ItemType::Coin);
    AddCoinToRound();
    item.Respawn();
}

void CharacterItemBehaviour::KeyAction(Item& item) {
    // Tests for the player and not for the role, so a chasing player can take the key too and an
    // NPC never does.
    if (!model_->IsPlayer) return;
    item.GetAction(*GetTransform(), ItemType::Key);
    Vibrate();
    if (VelAudioManager* audio = AudioManager::I()) audio->PlaySE(GlobalSEName::Key);
    PlayerService& player = Service::Player();
    player.SetKey(player.Key() + 1);
    item.SetColliderEnabled(false);  // taken once, even if the destroy waits for the frame end
    World::Current().Destroy(item.Owner());
}

// ---- Jump pads ----------------------------------------------------------------------------

void CharacterItemBehaviour::JumpAction(Item& item) {
    if (!IsEscaper()) return;
    Vibrate();
    // The routine outlives this call, so it gets a Ref to the pad instead of the bare reference.
    StartRoutine(*this, JumpRoutine(&item));
}

Routine CharacterItemBehaviour::JumpRoutine(Ref<Item> item) {
    model_->SetState(CharacterStateType::GimmickJump);
    if (Item* pad = item.Get()) {
        // The spring runs as the pad's own routine, so it stops with the pad.
        if (SpringAnimation* spring = pad->SpringAnimation.Get()) {
            const RoutineHandle springing = StartRoutine(*spring, spring->Animate());
            co_await springing;
        }
    }
    // Looked up again, because the pad may have been destroyed while its spring ran. A pad without
    // a spring gets here with no wait.
    Item* pad = item.Get();
    if (pad == nullptr) co_return;
    // Both dispatch methods lead to the same JumpAction, so the kind of pad is only told apart
    // here.
    if (auto* direct = dynamic_cast<DirectItem*>(pad)) direct->Respawn();
    else RespawnFieldItem(*pad);
}

// ---- Speed-ups ----------------------------------------------------------------------------

void CharacterItemBehaviour::StartSpeedUp() {
    CharacterModel* model = model_;
    RestartTimed(model->SpeedUpStream, *this, Service::Param().GetParam("speed_up_time"),
                 [model](bool on) { model->IsSpeedUp.SetValue(on); });
}

void CharacterItemBehaviour::SpeedUpAction(Item& item) {
    if (!IsEscaper()) return;
    Vibrate();
    // The item is not touched after this line, since passing on a field item may destroy it at
    // once.
    RespawnFieldItem(item);
    StartSpeedUp();
}

void CharacterItemBehaviour::DirectSpeedUpAction(DirectItem& item) {
    if (!IsEscaper()) return;
    Vibrate();
    item.Respawn();
    StartSpeedUp();
}

// ---- Warps --------------------------------------------------------------------------------

void CharacterItemBehaviour::WarpTo(const Transform& destination) {
    Vibrate();
    GetTransform()->SetPosition(destination.Position());
    // Read after the move, so the landing height counts: y = 0.5 gives HigherNormal, y = 0.4 gives
    // Normal.
    const bool raised = GetTransform()->Position().y >= HigherGroundHeight;
    model_->SetState(raised ? CharacterStateType::HigherNormal : CharacterStateType::Normal);
}

void CharacterItemBehaviour::WarpAction(Item& item) {
    if (!IsEscaper()) return;
    auto* warp = dynamic_cast<Parkour::Warp*>(&item);
    if (warp == nullptr) return;
    Parkour::Warp* partner = nullptr;
    for (SceneObject* object : World::Current().FindObjectsWithTag(GlobalTagName::Warp)) {
        auto* candidate = object->GetComponent<Parkour::Warp>();
        // Partners share a UniqueId. The used warp has that id as well, so it is left out by its
        // address; the first other match is taken.
        if (candidate == nullptr || candidate == warp || !(candidate->UniqueId == warp->UniqueId)) continue;
        partner = candidate;
        break;
    }
    // Without a partner nothing has changed yet: no vibration, no move, and the warp stays usable.
    if (partner == nullptr) return;
    WarpTo(*partner->GetTransform());
    for (Parkour::Warp* used : {warp, partner})
        ShrinkWarp(*used, [](Item& gone) {
            // The cast holds because only Warps are handed in above. In a pair with one
            // IsOtherWarp, that one is destroyed and the other goes to the manager, so the pair
            // asks for one replacement, not two.
            if (static_cast<Parkour::Warp&>(gone).IsOtherWarp) World::Current().Destroy(gone.Owner());
            else RespawnFieldItem(gone);
        });
}

void CharacterItemBehaviour::DirectWarpAction(DirectItem& item) {
    if (!IsEscaper()) return;
    auto* warp = dynamic_cast<Parkour::WarpDirect*>(&item);
    if (warp == nullptr) return;
    Parkour::WarpDirect* destination = nullptr;
    for (SceneObject* object : World::Current().FindObjectsWithTag(GlobalTagName::Warp)) {
        auto* candidate = object->GetComponent<Parkour::WarpDirect>();
        // No id is compared here; the first other WarpDirect found is the target. With A, B and C
        // found in that order, A leads to B, while B and C both lead to A.
        if (candidate == nullptr || candidate == warp) continue;
        destination = candidate;
        break;
    }
    if (destination == nullptr) return;
    WarpTo(*destination->GetTransform());
    for (Parkour::WarpDirect* used : {warp, destination})
        ShrinkWarp(*used, [](Item& gone) { static_cast<DirectItem&>(gone).Respawn(); });
}

// ---- Invisibility -------------------------------------------------------------------------

void CharacterItemBehaviour::StartInvisible() {
    Vibrate();
    CharacterTransform* self = model_->CharacterComponent.CharaTransform.Get();
    if (self == nullptr) return;
    if (SceneObject* effect = model_->CharacterComponent.InvisibleEffect.Get()) effect->SetActive(true);
    // The flag lives on another component, so the end timer reaches it by Ref and does nothing if
    // it is gone.
    Ref<CharacterTransform> target = self;
    RestartTimed(model_->InvisibleStream, *this, Service::Param().GetParam("gimmick_invisible_time"),
                 [target](bool on) {
                     if (CharacterTransform* t = target.Get()) t->IsInvisible.SetValue(on);
                 });
}

void CharacterItemBehaviour::InvisibleAction(Item& item) {
    if (!IsEscaper()) return;
    StartInvisible();
    if (Parkour::Invisible* smoke = item.Invisible.Get()) smoke->Animate();
    // PassOnInvisibleItem takes a plain function pointer, so what is passed here must not capture
    // anything.
    PassOnInvisibleItem(item, RespawnFieldItem);
}

void CharacterItemBehaviour::DirectInvisibleAction(DirectItem& item) {
    if (!IsEscaper()) return;
    StartInvisible();
    if (Parkour::InvisibleDirect* smoke = item.Invisible.Get()) smoke->Animate();
    PassOnInvisibleItem(item, [](Item& gone) { static_cast<DirectItem&>(gone).Respawn(); });
}

// ---- Coin magnet --------------------------------------------------------------------------

void CharacterItemBehaviour::DirectMagnetAction(DirectItem& item) {
    // A chasing player or an escaping NPC leaves the magnet where it is. The IsMagnet flag set
    // below is what CharacterMagnetTrigger checks for each coin.
    if (!model_->IsPlayer || !IsEscaper()) return;
    Vibrate();
    item.Respawn();
    CharacterModel* model = model_;
    RestartTimed(model->MagnetStream, *this, Service::Param().GetParam("magnet_interval"),
                 [model](bool on) { model->IsMagnet.SetValue(on); });
}

}  // namespace quill
