#pragma once
// CharacterSpawner: puts the round's characters on the course and gives them their identity.
// One NPC per line-up slot of the stage at the chaser and escaper spawn points; the player
// takes the first slot of its side (at home under the new home screen, on tapping start under
// the old one) and may switch to chasing at round start; when the round's managers start,
// every character gets its id, NPC id and a name drawn from the master name table without
// repeats; at half time one more chaser joins.
//
//   at home      CreateNpcAtHome / CreatePlayerAtHome / SetPlayerSkinAtHome
//   at start     CreatePlayerOnStart / ChangePlayerToChaseOnStart
//   the round    Init (runs InitCharacters) / CreateNpcChaserOnHalfTime
//   counts       ChaseCount / EscapeCount: the slots made at home, the player's included
//
// Ids: the player is 0; chasers get 1, 2, ... in slot order, escapers continue without a gap;
// the half-time chaser gets ChaseCount + EscapeCount.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "world/CharacterSlotMap.h"

namespace quill {

class CharacterPresenter;
class SceneObject;
class Transform;

class CharacterSpawner : public SceneSingleton<CharacterSpawner> {
    QUILL_COMPONENT(CharacterSpawner)
public:
    static constexpr float HomeDrop = 0.2f;        // the player stands this much lower at home

    std::shared_ptr<SceneObject> chaseNpcTemplate_;        // tag "NpcChase"
    std::shared_ptr<SceneObject> escapeNpcTemplate_;       // tag "NpcEscape"
    int ChaseCount = 0;                                    // chaser slots (the player's included)
    int EscapeCount = 0;                                   // escaper slots (the player's included)

    void Awake() override;                                 // makes sure the magnet volume is served

    // ---- At home ---------------------------------------------------------------------------
    // Collects the spawn points and creates the NPCs of the current stage's line-up.
    void CreateNpcAtHome();
    // New home screen: the player takes the first escaper slot, lowered, in its equipped skin.
    void CreatePlayerAtHome();
    void SetPlayerSkinAtHome(Transform& playerTransform);

    // ---- At start --------------------------------------------------------------------------
    // Old home screen: the player takes the first slot of the chosen side.
    void CreatePlayerOnStart();
    // The player leaves its escaper slot for the first chaser slot; an escaper NPC refills it.
    void ChangePlayerToChaseOnStart();

    // ---- The round -------------------------------------------------------------------------
    // Runs InitCharacters to its end.
    Routine Init();
    // Ids, NPC ids and names for the player and every NPC; ends one frame later.
    Routine InitCharacters();
    // One more chaser at the first chaser spawn point, steered by NPC control.
    void CreateNpcChaserOnHalfTime();

    // ---- Reading ---------------------------------------------------------------------------
    using Slot = std::pair<Ref<CharacterPresenter>, int>;  // the character and its NPC id
    std::vector<Slot> Chasers() const { return SlotsOf(chaserDict_); }
    std::vector<Slot> Escapers() const { return SlotsOf(escaperDict_); }
    CharacterPresenter* Player() const { return player_.Get(); }
    SceneObject* HomePlayerModel() const { return forHomePlayerModel_.Get(); }
    int FirstEscapeNpcEntityId() const { return firstEscapeNpcEntityId_; }
    const std::vector<Ref<Transform>>& ChaserSpawnPoints() const { return chaserSpawnPoints_; }
    const std::vector<Ref<Transform>>& EscaperSpawnPoints() const { return escaperSpawnPoints_; }

private:
    static std::vector<Ref<Transform>> SpawnPoints(const char* tag);
    static std::vector<Slot> SlotsOf(const CharacterSlotMap& map);
    static CharacterPresenter* CreateAt(const SceneObject& original, const Transform& point);
    // One slot of a side; a course without a point for it gets no slot.
    void Spawn(const SceneObject& original, const std::vector<Ref<Transform>>& points, int& count,
               CharacterSlotMap& slots, int npcId, std::optional<float> scale, bool visible);
    static void DestroyFirst(CharacterSlotMap& slots);
    static void PlaceAt(SceneObject& character, const std::vector<Ref<Transform>>& points, float drop);

    std::vector<Ref<Transform>> chaserSpawnPoints_;
    std::vector<Ref<Transform>> escaperSpawnPoints_;
    CharacterSlotMap chaserDict_;
    CharacterSlotMap escaperDict_;
    Ref<CharacterPresenter> player_;
    Ref<SceneObject> forHomePlayerModel_;
    int firstEscapeNpcEntityId_ = 0;
};

}  // namespace quill
