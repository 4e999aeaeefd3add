#pragma once
// PlayerMasterRecord: the master load's view of the loaded player record (PlayerDataStore):
// its fields in place, and the player row save.

#include "master/MasterPlayerRecord.h"
#include "storage/PlayerDataStore.h"

namespace quill {

class PlayerMasterRecord : public MasterPlayerRecord {
public:
    // `players` must have loaded the player row (InitPlayerDAO) and outlive this view.
    explicit PlayerMasterRecord(PlayerDataStore& players) : players_(players) {}

    std::string& MasterEnv() override { return Player().MasterEnv; }
    int32_t& GameVersion() override { return Player().GameVersion; }
    std::string& OldAppVersion() override { return Player().OldAppVersion; }
    bool& EnableReview() override { return Player().EnableReview; }
    int32_t& ClearCountForReview() override { return Player().ClearCountForReview; }
    int SavePlayerEntity() override { return players_.SavePlayerEntity(); }

private:
    quill::PlayerEntity& Player() { return players_.PlayerEntity.value().Value(); }

    PlayerDataStore& players_;
};

}  // namespace quill
