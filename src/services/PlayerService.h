#pragma once
// PlayerService: the one place through which the game reads and changes the player's progress
// and settings. It holds no state of its own: every read and write goes to the current player
// record (PlayerDataStore::PlayerEntity) and most writes are saved at once. A change is made in
// memory first and saved in the same call, so a read right after it sees the new value.
//
//   reads       Coin, Key, volumes and flags, stage number, equipped skin and item, gauges, levels
//   changes     AddCoin / PayCoin, SetKey, the setters, stage and level increases, gauges
//   environment SetMasterEnv: the master environment from the remote configuration
//
// Saves: "record" = the player row (SavePlayerEntity); "full" = player row, analytics row and
// owned skins (SavePlayerData); "none" = the value reaches the database with the next save.
// BatchSaves() makes the record saves of one user action one write, when the batch ends.
//
// Sums are held to the int32 range (a gauge or a balance never wraps to a negative value).
// Using the service before the player row is loaded is a programming error: the program stops
// with a message.

#include <cstdint>
#include <string>

#include "storage/PlayerSaveBatch.h"

namespace quill {

class PlayerDataStore;
class PlayerEntity;

class PlayerService {
public:
    // `players` must outlive the service.
    explicit PlayerService(PlayerDataStore& players);

    // ---- Reads (no side effect) ---------------------------------------------------------------
    int32_t Coin() const;
    int32_t Key() const;
    float SeVolume() const;
    float BgmVolume() const;
    bool Vibe() const;
    bool Noti() const;
    bool LightMode() const;
    bool BgMovie() const;
    bool IsTutorial() const;
    const std::string& PlayerName() const;
    bool IsAgreeServiceTerms() const;
    const std::string& MasterEnv() const;
    int32_t GameVersion() const;                 // the game master's version on this device
    int32_t CurrentStageNum() const;
    int32_t PlayerSkinId() const;
    int32_t PlayerNormalSkinParamCount() const;
    int32_t PlayerItemId() const;
    int32_t PlayerLaserParamCount() const;       // the item-skin gauge (PlayerItemParamCount)
    bool IsShareMyData() const;
    int32_t LastSendStartOrderId() const;
    int32_t PowerEnhanceLevel() const;
    int32_t IncomeEnhanceLevel() const;
    int32_t SkillParamCount() const;             // PlayerSkillParamCount
    int32_t LaseSendTenjinCLearOrderId() const;  // LaseSendTenjinClearOrderId

    // While the returned batch lives, the row saves of the player store are held and made once
    // when it ends (PlayerSaveBatch): for the changes of one user action, never across a wait.
    PlayerSaveBatch BatchSaves();

    // ---- Coins and keys -----------------------------------------------------------------------
    // Adds num coins and returns the new balance; a negative num changes nothing and returns 0.
    // Record save.
    int32_t AddCoin(int32_t num);
    // Takes num coins when the balance covers them; false (no change) otherwise, and for a
    // negative num. Record save.
    bool PayCoin(int32_t num);
    void SetKey(int32_t num);                    // record save
    void SetCoin(int32_t num);                   // the debug menu's coin count; record save
    void SetCurrentStageNum(int32_t num);        // the debug menu's stage jumps; record save

    // ---- Settings -------------------------------------------------------------------------------
    void SetSeVolume(float val);                 // the audio manager's first; record save
    void SetBgmVolume(float val);                // the audio manager's first; record save
    void SetVibe(bool enable);                   // record save
    void SetNoti(bool enable);                   // record save
    void SetLightMode(bool enable);              // record save
    void SetBgMovie(bool enable);                // record save
    void ClearTutorial();                        // IsTutorial = false; full save
    void SetPlayerName(const std::string& name); // full save
    void SetAgreeServiceTerms(bool agree);       // record save
    void SetShareMyData(bool share);             // record save
    // Takes the environment of the remote configuration ("masterEnv", default "prd"); when it
    // differs from the stored one, GameVersion is reset to 0 so the game master is fetched again.
    // Not saved.
    void SetMasterEnv();
    void SetMasterEnv(const std::string& env);   // the same with a given environment
    std::string RemoteMasterEnv() const;         // the remote configuration's ("prd" by default)

    // ---- Progress -------------------------------------------------------------------------------
    void SetPlayerSkinId(int32_t skinId);        // full save
    void SetPlayerItemId(int32_t itemId);        // full save
    void InCreaseCurrentStageNum();              // += 1; record save
    // -= 1 (not below 1): the clear popup's play-again plays the cleared stage again. Record save.
    void DecreaseCurrentStageNum();
    // The gimmick schedule the stage play flow reads (memory-only fields of the record).
    int32_t NextGimmickId() const;
    int32_t NextGimmickSeasonId() const;
    bool HasInitGimmick() const;
    void SetHasInitGimmick(bool done);           // record save
    void AddToPlayerNormalSkinParamCount(int32_t count);  // record save
    void AddToPlayerItemParamCount(int32_t count);        // saved, like the other gauges
    void SetLastSendStartOrderId(int32_t id);    // record save
    // += 1, record save, then the enhancement event with the stage number.
    void IncreasePowerEnhanceLevel();
    void IncreaseIncomeEnhanceLevel();
    // Adds to the skill gauge; when it reaches truncate("skill_need_param_count") it is set to 0
    // (the surplus is dropped). Record save.
    void AddSkillParamCount(int32_t count);

private:
    const PlayerEntity& Read() const;
    PlayerEntity& Change();
    void SaveRecord();
    void SaveAll();

    PlayerDataStore& players_;
};

}  // namespace quill
