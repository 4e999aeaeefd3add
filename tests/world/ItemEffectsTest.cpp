// Item effects: who may use what, coins and the key, timed effects restarting, jump pads,
// warps and their pairing, invisibility and its materials, the coin magnet.

#include "WorldFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "round/CharacterTransform.h"
#include "round/InGamePresenter.h"
#include "services/PlayerService.h"
#include "world/CharacterInvisibleModifier.h"
#include "world/CharacterItemBehaviour.h"
#include "world/CharacterMagnetTrigger.h"
#include "world/CharacterTrailModifier.h"
#include "world/SpringAnimation.h"
#include "world/items/Key.h"
#include "world/items/Warp.h"

namespace quill {
namespace {

// Most tests hand an item straight to the character's item behaviour through Use, so the item can
// lie far from the character and no contact is needed. The coin run and the magnet tests go
// through physics instead. Tests set their parameters and build any walls before they call Round.
class ItemEffectsTest : public WorldFixture {
protected:
    // The player and one NPC of each side on a flat field; the round is in play.
    void Round(StartType side) {
        scene->Course().ChaserSpawnPoint({-4, 0, -10});
        scene->Course().ChaserSpawnPoint({4, 0, -10});
        scene->Course().EscaperSpawnPoint({-4, 0, 10}, 180);
        scene->Course().EscaperSpawnPoint({4, 0, 10}, 180);
        // Six points from x = -10 to 10 for three field coins leave points free for the coins that
        // come back. At z = 30 they are well away from the characters.
        for (int i = 0; i < 6; ++i) Point("SpawnPoint", {-10.0f + 4 * i, 0, 30});
        // The player fills one of the four slots, so its own side has one NPC and the other side
        // two.
        scene->SetLineUp(2, 2);
        scene->SetParam("field_item_count", 3);
        scene->Manager().StageService->NowStageOrderEntity = scene->Order();
        // The stage order is set before the items are placed, and the items are placed before the
        // round starts.
        Items().Init();
        StartRound(side);
    }
    // Returns the first NPC that is on the side now. It throws when there is none, because a
    // reference cannot stand for "not found" and the test then fails with a reason.
    CharacterModel& NpcOf(CharacterMoveType side) {
        for (CharacterPresenter* c : scene->Characters())
            if (!c->Model->IsPlayer && c->Model->CurrentMoveType == side) return *c->Model;
        throw std::logic_error("no NPC of that side");
    }
    // A world part of the character (a component of its object).
    template <class Part>
    static Part& PartOf(CharacterModel& model) {
        // Looks only at the object that owns the character's transform, not at its children, and
        // needs the part to be there.
        return *model.CharacterComponent.CharaTransform->Owner()->GetComponent<Part>();
    }
    static CharacterItemBehaviour& Behaviour(CharacterModel& model) { return PartOf<CharacterItemBehaviour>(model); }
    // Chooses the action by the item's runtime type, so a test can keep direct and field items in
    // one list of Item pointers.
    static void Use(CharacterModel& model, Item& item) {
        if (auto* direct = dynamic_cast<DirectItem*>(&item)) Behaviour(model).GetDirectItemAction(*direct);
        else Behaviour(model).GetItemAction(item);
    }
    // Items made this way need their own Init, as they come after the one in Round. They do not
    // join ActiveItems, which holds only the field coins.
    template <class T = Item>
    T* Ready(const std::string& name, Vector3 at) {
        T* item = Place<T>(name, at);
        item->Init();
        return item;
    }
    int Coins() { return scene->Model().CoinCount.Value(); }
};

TEST_F(ItemEffectsTest, AChaserRunsThroughEveryItemAndLeavesItAsItWas) {
    for (const StartType side : {StartType::Escape, StartType::Chase}) {
        SCOPED_TRACE(side == StartType::Chase ? "the player chases" : "an NPC chaser");
        Rebuild();
        Round(side);
        // The second case puts the player itself in the chaser role, so being the player is not
        // enough to use these items.
        CharacterModel& chaser = side == StartType::Chase ? Player() : NpcOf(CharacterMoveType::Chase);
        const Vector3 at = chaser.CharacterComponent.CharaTransform->Transform->Position();
        const CharacterStateType state = chaser.CurrentStateType.Value();
        Item* coin = Items().ActiveItems().front().Get();
        Item* speedUp = Ready("SpeedUp", {20, 0, 0});
        Item* jump = Ready("Jump", {22, 0, 0});
        Item* invisible = Ready("Invisible", {24, 0, 0});
        auto* warp = Ready<Parkour::Warp>("Warp", {26, 0, 0});
        auto* partner = Ready<Parkour::Warp>("Warp", {28, 0, 0});
        // Both warps get the same id so that the entry has a partner. A lone warp does nothing for
        // anybody, and the test would then pass without showing that chasers are refused.
        warp->UniqueId = partner->UniqueId = *WarpId::Parse("0123456789abcdef0123456789abcdef");
        std::vector<Item*> used{coin, speedUp, jump, invisible, warp};
        for (const char* name : {"Coin_Direct", "SpeedUp_Direct", "Jump_Direct", "Invisible_Direct", "Warp_Direct",
                                 "Magnet_Direct"})
            used.push_back(Ready<DirectItem>(name, {30.0f + 2 * static_cast<float>(used.size()), 0, 0}));
        // Gives the direct warp above somewhere to lead, for the same reason as the shared id of
        // the field warps.
        Item* otherDirectWarp = Ready<DirectItem>("Warp_Direct", {60, 0, 0});
        for (Item* item : used) Use(chaser, *item);
        // One second is longer than a used warp needs to shrink, so a warp that had reacted would
        // show it in the checks below.
        Seconds(1);
        // The two warp exits are added only now: they are checked like the rest but were not used
        // themselves.
        used.push_back(partner);
        used.push_back(otherDirectWarp);
        for (Item* item : used) {
            EXPECT_TRUE(item->Owner()->ActiveSelf()) << item->Owner()->Name();
            EXPECT_TRUE(item->ItemCollider()->Enabled()) << item->Owner()->Name();
            EXPECT_EQ(item->GetTransform()->LocalScale(), Vector3::One()) << item->Owner()->Name();
        }
        EXPECT_EQ(Items().ActiveItems().size(), 3u);
        EXPECT_EQ(Coins(), 0);
        EXPECT_FALSE(chaser.IsSpeedUp.Value());
        EXPECT_FALSE(chaser.IsMagnet.Value());
        EXPECT_FALSE(chaser.CharacterComponent.CharaTransform->IsInvisible.Value());
        EXPECT_NE(chaser.CurrentStateType.Value(), CharacterStateType::GimmickJump);
        // The chaser may run on during the second, so its place is checked only roughly. A warp
        // would show clearly: from a chaser point at (4, 0, -10), the field exit at (28, 0, 0) is
        // 26 away. The check applies only if the chaser was in the normal state at the start.
        if (state == CharacterStateType::Normal) {
            EXPECT_LT(Vector3::Distance(at, chaser.CharacterComponent.CharaTransform->Transform->Position()), 15.0f);
        }
    }
}

// The key differs from the other items in that a chasing player may take it too. The NPC tries
// first, so the same key is still there for the player.
TEST_F(ItemEffectsTest, ThePlayerTakesTheKeyOnEitherSideAndNpcsLeaveIt) {
    for (const StartType side : {StartType::Escape, StartType::Chase}) {
        Rebuild();
        Round(side);
        auto* key = Ready<Parkour::Key>("Key", {0, 0, 20});
        Use(NpcOf(CharacterMoveType::Escape), *key);
        Frames();
        ASSERT_TRUE(key->Owner()->ActiveSelf());
        const int before = scene->Manager().PlayerService->Key();
        // The key's object is removed when taken, so the raw pointer must not be used after that.
        // The Ref turns false instead, which is what the last check reads.
        const Ref<Item> taken = key;
        Use(Player(), *key);
        Frames();
        EXPECT_EQ(scene->Manager().PlayerService->Key(), before + 1);
        EXPECT_FALSE(taken);
    }
}

// Each field coin taken moves from the active to the respawning list: 3 and 0, then 2 and 1 after
// the NPC, then two respawning after the player. Only the player's coins raise the count.
TEST_F(ItemEffectsTest, ACoinCountsForThePlayerOnlyAndIsReplacedWhoeverTakesIt) {
    Round(StartType::Escape);
    Use(NpcOf(CharacterMoveType::Escape), *Items().ActiveItems().front());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Items().ActiveItems().size(), 2u);
    EXPECT_EQ(Items().RespawningItems().size(), 1u);
    Use(Player(), *Items().ActiveItems().front());
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Items().RespawningItems().size(), 2u);
    DirectItem* direct = Ready<DirectItem>("Coin_Direct", {0, 0, 20});
    Use(Player(), *direct);
    EXPECT_EQ(Coins(), 2);
    EXPECT_FALSE(direct->Owner()->ActiveSelf()) << "hidden until it comes back";
}

TEST_F(ItemEffectsTest, ThePlayerRunningThroughACoinCollectsItOnce) {
    Round(StartType::Escape);
    Transform& player = *scene->Player()->GetTransform();
    Item* coin = Items().ActiveItems().front().Get();
    // The coin is gone after the run, so its removal is read through the Ref and not through the
    // raw pointer.
    const Ref<Item> taken = coin;
    const Vector3 at = player.Position() + Vector3{0, 0, -3};
    coin->GetTransform()->SetPosition(at);
    scene->Steer({0, -1});
    Seconds(2);
    // Makes sure the player really went through the coin; a count of 1 would say less if it had
    // stopped on contact.
    EXPECT_LT(player.Position().z, at.z - 1) << "ran past the coin";
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(taken);
    // The sum is checked because two seconds may or may not be enough for the replacement to
    // appear; in either list the coin still counts towards the three.
    EXPECT_EQ(Items().ActiveItems().size() + Items().RespawningItems().size(), 3u);
}

// The second item restarts the 5 seconds and does not add to them: used at 2 s, it ends the effect
// at 7 s and not at 10 s. The end of the first one, at 5 s, must not cut it short. A field item
// and a direct item share this one effect.
TEST_F(ItemEffectsTest, TwoSpeedUpsTwoSecondsApartKeepTheSpeedUpOnForSevenSeconds) {
    scene->SetParam("speed_up_time", 5);
    Round(StartType::Escape);
    CharacterModel& player = Player();
    Use(player, *Ready("SpeedUp", {20, 0, 0}));
    EXPECT_TRUE(player.IsSpeedUp.Value());
    const CharacterTrailModifier& trails = PartOf<CharacterTrailModifier>(player);
    ASSERT_FALSE(trails.TrailEffects().empty()) << "one trail per figure";
    for (const auto& trail : trails.TrailEffects()) EXPECT_TRUE(trail->Enabled());
    EXPECT_FLOAT_EQ(trails.TrailEffects().front()->Settings().startWidth, trails.Profile().startWidth);
    Seconds(2);
    Use(player, *Ready<DirectItem>("SpeedUp_Direct", {22, 0, 0}));
    Seconds(4.9);
    EXPECT_TRUE(player.IsSpeedUp.Value()) << "6.9 s after the first";
    Seconds(0.2);
    EXPECT_FALSE(player.IsSpeedUp.Value()) << "7.1 s after the first";
    for (const auto& trail : trails.TrailEffects()) EXPECT_FALSE(trail->Enabled());
}

TEST_F(ItemEffectsTest, AJumpPadLaunchesAnEscaperAndReArmsAfterItsSpring) {
    Round(StartType::Escape);
    Item* pad = Ready("Jump", {20, 0, 0});
    // The launch state and the disabled collider are checked with no frame in between, so both
    // must be set within the call itself.
    Use(Player(), *pad);
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::GimmickJump);
    EXPECT_FALSE(pad->ItemCollider()->Enabled()) << "off while the spring is out";
    Seconds(0.6);
    EXPECT_TRUE(pad->ItemCollider()->Enabled());
    EXPECT_TRUE(pad->Owner()->ActiveSelf()) << "a field pad stays where it is";
    // The spring's z scale is its stretch: 0 means it is pressed flat and ready for the next
    // launch.
    EXPECT_FLOAT_EQ(pad->SpringAnimation->spring_->LocalScale().z, 0.0f) << "compressed again";
}

TEST_F(ItemEffectsTest, AFieldWarpSendsToItsPartnerAndBothShrinkTheOtherWarpGoes) {
    Round(StartType::Escape);
    const WarpId a = *WarpId::Parse("aaaaaaaa-0000-0000-0000-000000000001");
    const WarpId b = *WarpId::Parse("bbbbbbbb-0000-0000-0000-000000000002");
    auto* entry = Ready<Parkour::Warp>("Warp", {20, 0, 0});
    // The stranger is 4 from the entry and the partner 10, so choosing the nearest warp would send
    // the player to the wrong one. Only the id makes the pair.
    auto* stranger = Ready<Parkour::Warp>("Warp", {24, 0, 0});
    auto* partner = Ready<Parkour::Warp>("Warp", {28, 0, -6});
    entry->UniqueId = a;
    stranger->UniqueId = b;
    partner->UniqueId = a;
    // This mark decides what happens after the trip: the marked warp is removed, while the entry
    // remains at zero scale.
    partner->IsOtherWarp = true;
    // Follows the partner's removal; the raw pointer is not used once the shrinking has run.
    const Ref<Item> gone = partner;
    Use(Player(), *entry);
    EXPECT_EQ(scene->Player()->GetTransform()->Position(), (Vector3{28, 0, -6}));
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::Normal);
    EXPECT_FALSE(entry->ItemCollider()->Enabled());
    Seconds(0.6);
    EXPECT_FALSE(gone) << "the other warp is removed";
    EXPECT_EQ(entry->GetTransform()->LocalScale(), Vector3::Zero()) << "the entry stays, shrunk";
    EXPECT_EQ(stranger->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_TRUE(stranger->ItemCollider()->Enabled());
}

// The warp has an id that no other warp shares. The collider must stay on, since nothing was used
// up.
TEST_F(ItemEffectsTest, AWarpWithoutPartnerDoesNothing) {
    Round(StartType::Escape);
    const Vector3 at = scene->Player()->GetTransform()->Position();
    auto* lone = Ready<Parkour::Warp>("Warp", {20, 0, 0});
    lone->UniqueId = *WarpId::Parse("cccccccc-0000-0000-0000-000000000003");
    Use(Player(), *lone);
    EXPECT_EQ(scene->Player()->GetTransform()->Position(), at);
    EXPECT_TRUE(lone->ItemCollider()->Enabled());
}

TEST_F(ItemEffectsTest, ADirectWarpOntoARaisedPartRunsOnInHigherNormalAndBothComeBack) {
    scene->SetParam("direct_gimmick_respawn_interval", 3);
    // The block is 1 high with its centre at y = 0.5, so its top is at y = 1, just where the exit
    // warp stands. Arriving there must give HigherNormal, while a warp at ground level gives
    // Normal.
    scene->Course().Wall({20, 0.5f, 20}, {4, 1, 4});
    Round(StartType::Escape);
    // Direct warps get no id here; these two are the only ones in the scene and lead to each
    // other.
    DirectItem* entry = Ready<DirectItem>("Warp_Direct", {0, 0, 30});
    DirectItem* exit = Ready<DirectItem>("Warp_Direct", {20, 1, 20});
    Use(Player(), *entry);
    EXPECT_EQ(scene->Player()->GetTransform()->Position(), (Vector3{20, 1, 20}));
    EXPECT_EQ(Player().CurrentStateType.Value(), CharacterStateType::HigherNormal);
    Seconds(0.6);
    EXPECT_FALSE(entry->Owner()->ActiveSelf());
    EXPECT_FALSE(exit->Owner()->ActiveSelf());
    // Together with the 0.6 s above this is 3.9 s after use, which leaves 0.9 s beyond the
    // interval of 3 for shrinking and coming back.
    Seconds(3.3);
    for (DirectItem* warp : {entry, exit}) {
        EXPECT_TRUE(warp->Owner()->ActiveSelf());
        EXPECT_EQ(warp->GetTransform()->LocalScale(), Vector3::One());
        EXPECT_TRUE(warp->ItemCollider()->Enabled());
    }
}

TEST_F(ItemEffectsTest, InvisibilitySwapsEveryRendererToFadedCopiesAndBackInOrder) {
    scene->SetParam("gimmick_invisible_time", 3);
    // Longer than the 3 seconds of invisibility, so the item is still hidden when the last check
    // looks at it.
    scene->SetParam("direct_gimmick_respawn_interval", 10);
    Round(StartType::Escape);
    CharacterModel& player = Player();
    const CharacterInvisibleModifier& modifier = PartOf<CharacterInvisibleModifier>(player);
    ASSERT_FALSE(modifier.OriginalMaterials().empty());
    // Holds each renderer's materials from before the effect, in the order of OriginalMaterials.
    // The loops below rely on index i meaning the same renderer here, there and in
    // InvisibleMaterials.
    std::vector<std::vector<std::shared_ptr<RenderMaterial>>> own;
    for (const auto& [renderer, materials] : modifier.OriginalMaterials()) own.push_back(renderer->SharedMaterials());

    Item* item = Ready<DirectItem>("Invisible_Direct", {20, 0, 0});
    Use(player, *item);
    EXPECT_TRUE(player.CharacterComponent.CharaTransform->IsInvisible.Value());
    EXPECT_TRUE(player.CharacterComponent.InvisibleEffect->ActiveSelf());
    EXPECT_FALSE(item->ItemCollider()->Enabled());
    Frames();
    for (size_t i = 0; i < own.size(); ++i) {
        const auto shown = modifier.OriginalMaterials()[i].first->SharedMaterials();
        // Stops the test on a wrong count, since the loop below indexes by material.
        ASSERT_EQ(shown.size(), own[i].size());
        for (size_t m = 0; m < shown.size(); ++m) {
            // Compares pointers: the renderer must show the modifier's own faded copies, each in
            // its original's place.
            EXPECT_EQ(shown[m], modifier.InvisibleMaterials()[i][m]);
            EXPECT_FLOAT_EQ(shown[m]->color.a, 0.3f);
            EXPECT_EQ(shown[m]->Mode(), MaterialBlend::Fade);
        }
    }
    Seconds(3.1);
    EXPECT_FALSE(player.CharacterComponent.CharaTransform->IsInvisible.Value());
    // This also compares pointers, so the renderers must have the very same materials back in the
    // same order, and not copies that look alike.
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(modifier.OriginalMaterials()[i].first->SharedMaterials(), own[i]);
    EXPECT_FALSE(item->Owner()->ActiveSelf()) << "the used item waits to come back";
}

TEST_F(ItemEffectsTest, TheMagnetPullsACoinThatNobodyElseCanTakeOnTheWay) {
    scene->SetParam("magnet_radius", 4);
    scene->SetParam("magnet_interval", 6);
    scene->SetParam("direct_coin_respawn_interval", 2);
    Round(StartType::Escape);
    CharacterModel& player = Player();
    Use(player, *Ready<DirectItem>("Magnet_Direct", {0, 0, 40}));
    EXPECT_TRUE(player.IsMagnet.Value());
    Frames();
    EXPECT_TRUE(player.CharacterComponent.MagnetEffect->ActiveSelf());

    const Vector3 here = scene->Player()->GetTransform()->Position();
    Item* field = Items().ActiveItems().front().Get();
    // Both coins lie 2 away from the player on opposite sides, inside the magnet's radius of 4.
    field->GetTransform()->SetPosition(here + Vector3{2, 0, 0});
    DirectItem* direct = Ready<DirectItem>("Coin_Direct", here + Vector3{-2, 0, 0});
    Frames();  // the physics step: both enter the magnet
    EXPECT_FALSE(field->ItemCollider()->Enabled()) << "no one else can take it on the way";
    EXPECT_FALSE(direct->ItemCollider()->Enabled());
    // The pull has only begun: a coin counts when it reaches the player, not when it enters the
    // magnet.
    EXPECT_EQ(Coins(), 0);
    Seconds(0.3);
    EXPECT_EQ(Coins(), 2);
    // Only the field coin goes to the respawning list. The direct coin is hidden and later returns
    // by itself to the place where it was set, not to where the magnet pulled it.
    EXPECT_EQ(Items().RespawningItems().size(), 1u) << "the field coin is replaced";
    EXPECT_FALSE(direct->Owner()->ActiveSelf());
    Seconds(2.3);
    EXPECT_TRUE(direct->Owner()->ActiveSelf()) << "back after the direct coin interval";
    EXPECT_EQ(direct->GetTransform()->Position(), (here + Vector3{-2, 0, 0}));
}

TEST_F(ItemEffectsTest, TheMagnetMeetsTheItemsButNoCharacterAndNotTheCourse) {
    scene->SetParam("magnet_radius", 4);
    Round(StartType::Escape);
    // The magnet's trigger sits below the player's object, so it is searched for among the
    // children. No magnet item is used in this test; the listener hears what the trigger itself
    // touches.
    SceneObject* magnet = scene->Player()->Owner()->GetComponentInChildren<CharacterMagnetTrigger>()->Owner();
    std::vector<std::string> heard;
    // Registered before anything is moved into range, so that no Enter is missed. The tags are
    // collected first and counted at the end.
    PhysicsWorld::Of(World::Current()).AddTriggerListener(*magnet, [&](TriggerPhase phase, Collider&, Collider& other) {
        if (phase == TriggerPhase::Enter) heard.push_back(other.Tag());
    });
    const Vector3 here = scene->Player()->GetTransform()->Position();
    for (const CharacterMoveType side : {CharacterMoveType::Chase, CharacterMoveType::Escape})
        NpcOf(side).CharacterComponent.CharaTransform->Transform->SetPosition(here + Vector3{0, 0, 1.5f});
    Ready<Item>("Key", here + Vector3{2, 0, 0});
    SceneObject* ground = SceneObject::Create("Ground");
    ground->SetTag("Field");
    // The block is 1 thick and its centre is 0.5 below the player, so its top is level with the
    // player's position and reaches into the magnet.
    ground->GetTransform()->SetPosition(here + Vector3{0, -0.5f, 0});
    ground->GetTransform()->SetLocalScale({10, 1, 10});
    ground->AddComponent<BoxCollider>();
    Frames();
    // The single item is the key placed above; the field coins at z = 30 are too far away to be
    // heard.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Item"), 1);
    for (const char* other : {"Player", "NpcChase", "NpcEscape", "EscapeTrigger", "ChaseTrigger", "Field"})
        EXPECT_EQ(std::count(heard.begin(), heard.end(), other), 0) << other;
}

// The NPC runs on the same side as the player, so the side alone does not allow the magnet. The
// item stays in place, as it was not used up.
TEST_F(ItemEffectsTest, OnlyTheEscapingPlayerStartsTheMagnet) {
    Round(StartType::Escape);
    CharacterModel& npc = NpcOf(CharacterMoveType::Escape);
    DirectItem* magnet = Ready<DirectItem>("Magnet_Direct", {0, 0, 40});
    Use(npc, *magnet);
    EXPECT_FALSE(npc.IsMagnet.Value());
    EXPECT_TRUE(magnet->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace quill
