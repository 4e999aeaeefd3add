#pragma once
// CharacterSpawner: puts the round's characters on the course and gives them their identity.
// One NPC per line-up slot of the stage at the chaser and escaper spawn points; the player
// takes the first slot of its side; at the round's start every character gets its id, NPC id
// and a name drawn from the master name table without repeats. This is the part the round
// calls and the old home screen's placement; the new home screen's placement, the switch to
// chasing and the half-time chaser join this class with character spawning.

#include <memory>
#include <utility>
#include <vector>

#include "app/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class CharacterPresenter;
class SceneObject;
class Transform;

class CharacterSpawner : public SceneSingleton<CharacterSpawner> {
    QUILL_COMPONENT(CharacterSpawner)
public:
    using Slot = std::pair<Ref<CharacterPresenter>, int>;  // the character and its NPC id

    std::shared_ptr<SceneObject> _chaseNpcTemplate;        // tag "NpcChase"
    std::shared_ptr<SceneObject> _escapeNpcTemplate;       // tag "NpcEscape"
    int ChaseCount = 0;                                    // chaser slots (the player's included)
    int EscapeCount = 0;                                   // escaper slots (the player's included)

    // Collects the spawn points and creates the NPCs of the current stage's line-up.
    void CreateNpcAtHome();
    // The player takes the first slot of its side (the NPC standing there is destroyed).
    void CreatePlayerOnStart();
    // Runs InitCharacters to its end.
    Routine Init();
    // Ids, NPC ids and names for the player and every NPC; ends one frame later.
    Routine InitCharacters();

    const std::vector<Slot>& Chasers() const { return _chaserDict; }
    const std::vector<Slot>& Escapers() const { return _escaperDict; }
    CharacterPresenter* Player() const { return _player.Get(); }

private:
    static std::vector<Ref<Transform>> SpawnPoints(const char* tag);
    void Spawn(const SceneObject& original, std::vector<Ref<Transform>>& points, int& count, std::vector<Slot>& slots,
               int npcId, float scale, bool visible);

    std::vector<Ref<Transform>> _chaserSpawnPoints;
    std::vector<Ref<Transform>> _escaperSpawnPoints;
    std::vector<Slot> _chaserDict;
    std::vector<Slot> _escaperDict;
    Ref<CharacterPresenter> _player;
    int _firstEscapeNpcEntityId = 0;
};

}  // namespace quill
