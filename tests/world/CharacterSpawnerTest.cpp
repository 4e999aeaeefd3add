// Character spawning: the line-up at the spawn points, the player's slot at home and at the
// start, the switch to chasing, ids and names at round start, the half-time chaser.

#include <algorithm>
#include <set>

#include "WorldFixture.h"
#include "master/entities/SkinEntity.h"
#include "platform/assets/AssetRegistry.h"
#include "services/PlayerService.h"
#include "services/StageService.h"
#include "round/LocatorHUD.h"
#include "world/NpcElement.h"

namespace quill {
namespace {

// Tests reach the spawner in two ways: AtHome places the line-up without a round, while StartRound
// goes on to ids and names. In both cases the spawn points and line-up rows must be there first,
// since the NPCs are placed during the call.
class CharacterSpawnerTest : public WorldFixture {
protected:
    // Points stand 3 apart from x = -6, so three chasers get x = -6, -3 and 0. Escapers face the
    // chasers from the other end of the course, turned by 180 degrees.
    void SpawnPoints(int chasers, int escapers) {
        for (int i = 0; i < chasers; ++i) scene->Course().ChaserSpawnPoint({-6.0f + 3 * i, 0, -20});
        for (int i = 0; i < escapers; ++i) scene->Course().EscaperSpawnPoint({-6.0f + 3 * i, 0, 20}, 180);
    }
    // Adds to the line-up without clearing it, so a test that wants only its own rows empties
    // ParkourNpcAppearList first. It also adds an NPC entity with the given id, so use a different
    // id for each call on one scene. A count of 0 is allowed and gives a row that places nobody.
    void Line(int npcId, int count, bool chase) {
        ParkourNpcAppearEntity row;
        // Row ids follow the list size: after a clear, the first three calls give 1, 2 and 3.
        row.Id = static_cast<int32_t>(scene->Master().ParkourNpcAppearList.size()) + 1;
        row.StageId = scene->Order().StageId;
        row.NpcId = npcId;
        row.Count = count;
        row.IsStartChase = chase;
        scene->Master().ParkourNpcAppearList.push_back(row);
        ParkourNpcEntity npc;
        npc.Id = npcId;
        npc.ChaseId = 1;
        npc.EscapeId = 1;
        scene->Master().ParkourNpcList.push_back(npc);
    }
    // Character templates that only need placing (no round is built on them).
    static std::shared_ptr<SceneObject> Figure(const char* tag) {
        auto root = SceneObject::CreateTemplate(tag);
        root->SetTag(tag);
        root->AddComponent<CharacterPresenter>();
        // The player's skin model is hung under a child of this name; the home screen test checks
        // the parent by it.
        root->CreateChild("CharacterModel");
        return root;
    }
    // The spawner at home, as the stage play flow sets it up (no round yet).
    CharacterSpawner& AtHome(StartType side) {
        // The side, the stage order and both templates must be set before CreateNpcAtHome, which
        // picks its rows and places the NPCs within the call.
        scene->Manager().StageService->StartType = side;
        scene->Manager().StageService->NowStageOrderEntity = scene->Order();
        CharacterSpawner& spawner = Spawner();
        spawner.chaseNpcTemplate_ = Figure("NpcChase");
        spawner.escapeNpcTemplate_ = Figure("NpcEscape");
        spawner.CreateNpcAtHome();
        return spawner;
    }
    // Figure returns a temporary shared pointer that lasts to the end of the statement, so the
    // template is alive while Instantiate copies it.
    SceneObject* HomePlayer() { return World::Current().Instantiate(*Figure("Player")); }
    // The line-up at home on a course with a point for every slot (and at least one chaser
    // point), and the player placed on tapping start (old home screen).
    SceneObject* PlayerOnStart(StartType side, int chasers, int escapers) {
        // With no chasers in the line-up there is still one chaser point, which a chasing player
        // needs to stand on.
        SpawnPoints(std::max(chasers, 1), escapers);
        scene->SetLineUp(chasers, escapers);
        // The player has to be in the world before CreatePlayerOnStart, because it is not passed
        // to the spawner.
        SceneObject* player = HomePlayer();
        AtHome(side).CreatePlayerOnStart();
        return player;
    }

    // A slot pairs the character with the id of its NPC entity; this reads the position of the
    // character.
    static Vector3 At(const CharacterSpawner::Slot& slot) { return slot.first->GetTransform()->Position(); }
};

// The expected ids of the NPCs on each side when the player takes one slot of the given side.
struct IdCase {
    StartType side;
    std::vector<int> chaserIds;
    std::vector<int> escaperIds;
};

// The line-up of 3 and 4 counts the player, who has id 0, so six NPCs share the ids 1 to 6. An
// escaping player leaves 3 chasers (1 to 3) and 3 escapers (4 to 6); a chasing one leaves 2 and 4.
// Either way the half-time chaser gets 3 + 4 = 7.
TEST_F(CharacterSpawnerTest, IdsRunFromTheChasersOnThroughTheEscapersAndTheHalfTimeChaserTakesTheNextOne) {
    for (const IdCase& c : {IdCase{StartType::Escape, {1, 2, 3}, {4, 5, 6}},
                            IdCase{StartType::Chase, {1, 2}, {3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.side == StartType::Escape ? "player escapes" : "player chases");
        // SpawnPoints adds to the course, so each case starts from a rebuilt scene; otherwise the
        // second would have both sets of points.
        Rebuild();
        SpawnPoints(3, 4);
        scene->SetLineUp(3, 4);
        StartRound(c.side);
        CharacterSpawner& spawner = Spawner();
        EXPECT_EQ(spawner.ChaseCount, 3);
        EXPECT_EQ(spawner.EscapeCount, 4);
        EXPECT_EQ(Player().CharacterID, 0);
        EXPECT_EQ(Player().NpcId, 0);
        std::vector<int> chasers, escapers;
        // A set drops repeats, so six entries for six NPCs prove that the names differ.
        std::set<std::string> names;
        for (const auto& slot : spawner.Chasers()) {
            chasers.push_back(slot.first->Model->CharacterID);
            names.insert(slot.first->Model->CharacterName);
        }
        for (const auto& slot : spawner.Escapers()) {
            escapers.push_back(slot.first->Model->CharacterID);
            names.insert(slot.first->Model->CharacterName);
        }
        EXPECT_EQ(chasers, c.chaserIds);
        EXPECT_EQ(escapers, c.escaperIds);
        EXPECT_EQ(names.size(), 6u) << "names are drawn without repeats";

        // Taken before the half-time call, since the new chaser joins the NPC elements but neither
        // the slots nor the counts.
        const size_t chasersBefore = Npcs().ChaserNpcElementList().size();
        spawner.CreateNpcChaserOnHalfTime();
        CharacterPresenter* halfTime = scene->Character(7);
        ASSERT_NE(halfTime, nullptr);
        EXPECT_EQ(halfTime->Model->CurrentMoveType, CharacterMoveType::Chase);
        // The half-time chaser copies its NPC id from a chaser of the line-up; without one it does
        // not appear at all.
        EXPECT_EQ(halfTime->Model->NpcId, 1);
        EXPECT_TRUE(halfTime->Model->CharacterComponent.LocatorHud->Enabled());
        EXPECT_EQ(Npcs().ChaserNpcElementList().size(), chasersBefore + 1);
        EXPECT_EQ(Npcs().ChaserNpcElementList().back()->CharacterId(), 7);
        EXPECT_EQ(spawner.Chasers().size(), c.chaserIds.size()) << "not added to the slots";
        EXPECT_EQ(spawner.ChaseCount + spawner.EscapeCount, 7) << "the counts stay";
    }
}

TEST_F(CharacterSpawnerTest, EscapersStandInLineUpOrderAtTheSpawnPointsInSiblingOrder) {
    // Rows A (2), a row of none, B (1); and A (2), B (1), then a row of none.
    for (const bool emptyRowLast : {false, true}) {
        SCOPED_TRACE(emptyRowLast ? "empty row last" : "empty row between");
        Rebuild();
        std::vector<Transform*> points;
        for (int i = 0; i < 3; ++i) points.push_back(scene->Course().EscaperSpawnPoint({3.0f * i, 0, 10}));
        // The points are made at x = 0, 3 and 6. Moving the last one to the front gives the
        // sibling order 6, 0, 3, and the rotation to the right by one puts the expected list in
        // that same order.
        points.back()->SetAsFirstSibling();  // sibling order, not creation order, decides
        std::rotate(points.rbegin(), points.rbegin() + 1, points.rend());
        scene->Master().ParkourNpcAppearList.clear();
        Line(5, 2, false);
        if (!emptyRowLast) Line(9, 0, false);
        Line(6, 1, false);
        if (emptyRowLast) Line(9, 0, false);
        CharacterSpawner& spawner = AtHome(StartType::Chase);
        const auto escapers = spawner.Escapers();
        // Stops the test on a wrong size, because the loop below indexes three slots.
        ASSERT_EQ(escapers.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(escapers[i].second, i < 2 ? 5 : 6);
            EXPECT_EQ(At(escapers[i]), points[i]->Position());
        }
        EXPECT_EQ(spawner.EscapeCount, 3);
        // The id kept is that of the last escaper row with a count above 0. The rows set 5 and
        // then 6, and the row for 9 changes nothing, whether it comes between them or at the end.
        EXPECT_EQ(spawner.FirstEscapeNpcEntityId(), 6) << "a row of none sets nothing";
    }
}

// Points and line-up are separate sources: the counts come from the rows, here none, while the
// point lists come from the course.
TEST_F(CharacterSpawnerTest, AStageWithoutLineUpGetsNoNpcsButItsSpawnPointsAreCollected) {
    SpawnPoints(2, 3);
    scene->Master().ParkourNpcAppearList.clear();
    CharacterSpawner& spawner = AtHome(StartType::Escape);
    EXPECT_EQ(spawner.ChaseCount, 0);
    EXPECT_EQ(spawner.EscapeCount, 0);
    EXPECT_TRUE(spawner.Chasers().empty());
    EXPECT_TRUE(spawner.Escapers().empty());
    EXPECT_EQ(spawner.ChaserSpawnPoints().size(), 2u);
    EXPECT_EQ(spawner.EscaperSpawnPoints().size(), 3u);
}

TEST_F(CharacterSpawnerTest, ChasersAreScaledAndTheNewHomeScreenKeepsNpcsHiddenUntilTheRound) {
    // A missing "chase_model_size" (0) leaves the chasers' own scale rather than shrinking them away.
    for (const auto& [size, expected] : {std::pair{1.3f, 1.3f}, std::pair{0.0f, 1.0f}}) {
        SCOPED_TRACE(size);
        Rebuild();
        SpawnPoints(1, 1);
        scene->SetParam("chase_model_size", size);
        scene->SetFlag("test_new_home_ui", true);
        CharacterSpawner& spawner = AtHome(StartType::Escape);
        const auto chaser = spawner.Chasers().front().first;
        // The size parameter applies to chasers only, so the escaper below keeps a scale of one in
        // both cases.
        EXPECT_EQ(chaser->GetTransform()->LocalScale(), (Vector3{expected, expected, expected}));
        EXPECT_EQ(spawner.Escapers().front().first->GetTransform()->LocalScale(), Vector3::One());
        EXPECT_FALSE(chaser->Owner()->ActiveSelf());
        EXPECT_FALSE(spawner.Escapers().front().first->Owner()->ActiveSelf());
    }
}

// This test sets no flag. The two home screens differ in the call that places the player:
// CreatePlayerAtHome for the new one, CreatePlayerOnStart for the old one.
TEST_F(CharacterSpawnerTest, AtHomeTheNewHomeScreenLowersThePlayerAndDressesItTheOldOneDoesNot) {
    SkinEntity skin;
    skin.Id = 3;
    skin.Name = "Runner";
    scene->Master().SkinList.push_back(skin);
    scene->Manager().PlayerService->SetPlayerSkinId(3);
    auto model = SceneObject::CreateTemplate("Runner");
    // The path ends in the name of the skin whose id the player service holds. The model must be
    // registered before CreatePlayerAtHome, which puts it on the player.
    VelResource::Registry().Register("BuildIn/Prefabs/Skin/Runner", std::make_shared<TemplateAsset>(model));
    SpawnPoints(1, 2);
    scene->SetLineUp(1, 2);

    SceneObject* player = HomePlayer();
    CharacterSpawner& spawner = AtHome(StartType::Escape);
    const Vector3 point = spawner.EscaperSpawnPoints().front()->Position();
    spawner.CreatePlayerAtHome();
    EXPECT_EQ(player->GetTransform()->Position(), (point - Vector3{0, 0.2f, 0}));
    ASSERT_NE(spawner.HomePlayerModel(), nullptr);
    EXPECT_EQ(spawner.HomePlayerModel()->GetTransform()->Parent()->Owner()->Name(), "CharacterModel");
    // Of the two escapers in the line-up one gives way to the player, so one slot is left while
    // EscapeCount still says 2.
    EXPECT_EQ(spawner.Escapers().size(), 1u) << "the player took the first escaper slot";
    EXPECT_EQ(spawner.EscapeCount, 2);
    EXPECT_EQ(spawner.Player(), player->GetComponent<CharacterPresenter>());

    Rebuild();
    SpawnPoints(1, 2);
    scene->SetLineUp(1, 2);
    SceneObject* oldHomePlayer = HomePlayer();
    CharacterSpawner& old = AtHome(StartType::Escape);
    old.CreatePlayerOnStart();
    EXPECT_EQ(oldHomePlayer->GetTransform()->Position(), old.EscaperSpawnPoints().front()->Position());
    EXPECT_EQ(old.HomePlayerModel(), nullptr);
}

// With 2 chasers and 3 escapers, the escaping player first takes an escaper slot and leaves two.
// On the switch it takes the first chaser's place, leaving one chaser NPC, and a new escaper
// brings the escapers back to three.
TEST_F(CharacterSpawnerTest, SwitchingToChaseKeepsTheCountsAndAnEscaperRefillsTheFirstEscaperSlot) {
    SceneObject* player = PlayerOnStart(StartType::Escape, 2, 3);
    CharacterSpawner& spawner = Spawner();
    // With the player in the first slot, the front of the list is the second escaper. The pointer
    // is kept only to compare addresses and is not followed later.
    const CharacterPresenter* secondEscaper = spawner.Escapers().front().first.Get();
    spawner.ChangePlayerToChaseOnStart();
    Frames();  // the two replaced NPCs are gone at the frame end

    EXPECT_EQ(spawner.ChaseCount, 2);
    EXPECT_EQ(spawner.EscapeCount, 3);
    EXPECT_EQ(player->GetTransform()->Position(), spawner.ChaserSpawnPoints().front()->Position());
    EXPECT_EQ(spawner.Chasers().size(), 1u);
    const auto escapers = spawner.Escapers();
    ASSERT_EQ(escapers.size(), 3u);
    EXPECT_NE(escapers.front().first.Get(), secondEscaper) << "the new escaper takes the freed first slot";
    EXPECT_EQ(At(escapers.front()), spawner.EscaperSpawnPoints().front()->Position());
    EXPECT_EQ(escapers.front().second, spawner.FirstEscapeNpcEntityId());
    EXPECT_TRUE(escapers.front().first->Owner()->ActiveSelf());
}

// Three chasers on one point become 1, and four escapers on two points become 2. The counts drop
// along with the slots, so they match what was really placed.
TEST_F(CharacterSpawnerTest, ACourseWithTooFewSpawnPointsGetsOnlyTheSlotsItHasPointsFor) {
    SpawnPoints(1, 2);
    scene->SetLineUp(3, 4);
    CharacterSpawner& spawner = AtHome(StartType::Escape);
    EXPECT_EQ(spawner.ChaseCount, 1);
    EXPECT_EQ(spawner.EscapeCount, 2);
    EXPECT_EQ(spawner.Chasers().size(), 1u);
    EXPECT_EQ(spawner.Escapers().size(), 2u);
}

TEST_F(CharacterSpawnerTest, WithoutAnNpcOfItsSideThePlayerStillTakesTheFirstPointAndNoHalfTimeChaserComes) {
    SceneObject* player = PlayerOnStart(StartType::Chase, 0, 2);
    CharacterSpawner& spawner = Spawner();
    Frames();
    EXPECT_EQ(player->GetTransform()->Position(), spawner.ChaserSpawnPoints().front()->Position());
    EXPECT_EQ(spawner.Escapers().size(), 2u) << "no escaper is taken instead";
    // Counts the characters in the whole world, because a half-time chaser would not show up in
    // the spawner's slots.
    const size_t characters = World::Current().FindObjectsOfType<CharacterPresenter>().size();
    spawner.CreateNpcChaserOnHalfTime();
    EXPECT_EQ(World::Current().FindObjectsOfType<CharacterPresenter>().size(), characters)
        << "no chaser NPC to copy the NPC id from";
}

TEST_F(CharacterSpawnerTest, WhenTheNameTableRunsOutTheRestGetAnEmptyNameNeverARepeat) {
    SpawnPoints(2, 3);
    scene->SetLineUp(2, 3);
    // Must come before the round starts, as that is when the names are drawn.
    scene->Master().ParkourNpcNameList.resize(2);
    StartRound(StartType::Escape);
    // A multiset keeps both empty names. The line-up of 5 less the player gives four NPCs: two
    // named and two empty, which makes three different strings.
    std::multiset<std::string> names;
    for (const auto& side : {Spawner().Chasers(), Spawner().Escapers()})
        for (const auto& slot : side) names.insert(slot.first->Model->CharacterName);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names.count(""), 2u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << "the two names once each";
    Spawner().CreateNpcChaserOnHalfTime();
    // The half-time chaser's id is the sum of the counts, 2 + 3 = 5, the first one after the NPCs.
    CharacterPresenter* halfTime = scene->Character(Spawner().ChaseCount + Spawner().EscapeCount);
    ASSERT_NE(halfTime, nullptr);
    EXPECT_FALSE(halfTime->Model->CharacterName.empty()) << "drawn from the whole table again";
}

}  // namespace
}  // namespace quill
