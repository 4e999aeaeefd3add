#pragma once
// BootlessGame: the game's services without a boot, for the runs that play a round with no
// delivery and no saved player — the balance check, the built-in arena rounds of the headless
// driver, the benchmarks and the tests. It puts the game manager in the current world with real
// services made from a set of master tables held in memory (VelDataManagerModel) and a player
// record that lives in memory only and is never saved. A round is then built on it by
// RoundSetup, as in the booted game.
//
//   BootlessGame(master)         the services over these tables (the parameters, words and A/B
//                                flags of the tables, the NPC records, the stage orders)
//   SetParam / SetFlag           change one parameter or A/B flag (the services re-read them)
//   SetLineUp(stage, c, e)       the NPC slots of a stage: c chasers and e escapers of NPC 1
//   OwnGimmicks()                adds the gimmick service over the player's owned gimmicks
//   Manager / Master / PlayerRecord

#include <memory>
#include <string>

#include "master/VelDataManagerModel.h"
#include "platform/core/Ref.h"

namespace quill {

class AdService;
class GimmickService;
class PlayerDataStore;
class PlayerEntity;
class SceneObject;
class VelGameManager;

class BootlessGame {
public:
    explicit BootlessGame(const VelDataManagerModel& master);
    ~BootlessGame();
    BootlessGame(const BootlessGame&) = delete;
    BootlessGame& operator=(const BootlessGame&) = delete;

    void SetParam(const std::string& key, float value);
    void SetFlag(const std::string& key, bool on);   // an A/B flag ("test_half_time", ...)
    void SetLineUp(int32_t stageId, int chasers, int escapers);
    void SetAdService(std::shared_ptr<AdService> ads);
    // The gimmick service over the gimmicks the player owns (none until granted).
    GimmickService& OwnGimmicks();

    VelGameManager& Manager() const;
    VelDataManagerModel& Master() const;
    PlayerEntity& PlayerRecord() const;

private:
    void RebuildABTest();   // the flags are fixed when the service is built

    std::unique_ptr<PlayerDataStore> players_;
    Ref<SceneObject> managerObject_;
};

}  // namespace quill
