/*
 * Reads the player tables into the store's holders and turns save calls into DAO updates.
 * InitPlayerDAO comes before CachePlayerData, which reads the analytics row through a DAO prepared
 * there. A row save either goes straight to its Write method or, inside a batch, only sets a held
 * flag that EndBatch later turns into that write. Failures share lastError_, so a later one
 * replaces an earlier one.
 */
#include "storage/PlayerDataStore.h"

#include <utility>

namespace quill {
namespace {

// The write result, with the DAO's reason recorded when it failed.
int Written(int result, const quill::PlayerDAO& dao, std::string& error) {
    // Success leaves an older message in place, so callers look at the result before they read
    // LastError().
    if (result != 0) error = dao.LastError();
    return result;
}

}  // namespace

// Returns the failure code itself, so a caller can record the reason and leave in one statement.
int PlayerDataStore::Fail(std::string message) {
    lastError_ = std::move(message);
    return 1;
}

int PlayerDataStore::InitPlayerDAO() {
    lastError_.clear();
    // Connected first, so that the opening operations below are not the last connection on
    // the file each time they close (which would fold the log back and remove it every time).
    // A failure here is the same as theirs, and they report it; the first save tries again.
    saves_->Connect();
    PlayerDAO.SaveThrough(saves_);
    PlayerAnalyticsDAO.SaveThrough(saves_);
    PlayerDAO.InitPlayerDAO<quill::PlayerEntity>();
    PlayerAnalyticsDAO.InitPlayerDAO<quill::PlayerAnalyticsEntity>();
    PlayerSkinDAO.InitPlayerDAO<PlayerSkinEntity>();
    PlayerGimmickDAO.InitPlayerDAO<PlayerGimmickEntity>();
    // Emptied before the read: if a repeated load fails, saves are refused instead of writing the
    // record of the earlier load.
    PlayerEntity.reset();
    std::optional<quill::PlayerEntity> player = LoadFirstRow<quill::PlayerEntity>(PlayerDAO);
    if (!player) return 1;
    PlayerEntity.emplace(std::move(*player));
    return 0;
}

int PlayerDataStore::CachePlayerData() {
    lastError_.clear();
    PlayerAnalyticsEntity.reset();
    std::optional<quill::PlayerAnalyticsEntity> analytics =
        LoadFirstRow<quill::PlayerAnalyticsEntity>(PlayerAnalyticsDAO);
    if (analytics) PlayerAnalyticsEntity.emplace(std::move(*analytics));
    PlayerSkinList = GetPlayerEntityCollectionObserver<PlayerSkinEntity>(PlayerSkinEntity::TableName);
    PlayerGimmickList =
        GetPlayerEntityCollectionObserver<PlayerGimmickEntity>(PlayerGimmickEntity::TableName);
    // This tests whether each holder was filled, not whether it has records: a readable table with
    // no rows still counts as loaded.
    return PlayerAnalyticsEntity && PlayerSkinList && PlayerGimmickList ? 0 : 1;
}

PlayerSaveBatch::PlayerSaveBatch(PlayerDataStore& store) : store_(&store) { store.BeginBatch(); }

// A moved-from batch has a null store_, so one BeginBatch is matched by one EndBatch. The store
// must outlive the batch.
PlayerSaveBatch::~PlayerSaveBatch() {
    if (store_) store_->EndBatch();
}

void PlayerDataStore::EndBatch() {
    // With two nested batches the depth goes from 2 to 1 and returns here; the outer one takes it
    // to 0 and writes.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // The flag is cleared before the write, so a write that fails is not tried again by the next
    // batch.
    if (std::exchange(playerHeld_, false)) WritePlayerEntity();
    if (std::exchange(analyticsHeld_, false)) WritePlayerAnalytics();
}

int PlayerDataStore::SavePlayerEntity() {
    if (!IsBatching()) return WritePlayerEntity();
    // Checked now, while the caller can still see the result, and not when the batch ends.
    if (!PlayerEntity) return Fail("the player row was never loaded; nothing is written");
    playerHeld_ = true;
    return 0;
}

int PlayerDataStore::SavePlayerAnalytics() {
    if (!IsBatching()) return WritePlayerAnalytics();
    if (!PlayerAnalyticsEntity) return Fail("the analytics row was never loaded; nothing is written");
    analyticsHeld_ = true;
    return 0;
}

int PlayerDataStore::WritePlayerEntity() {
    if (!PlayerEntity) return Fail("the player row was never loaded; nothing is written");
    return Written(PlayerDAO.UpdateDataByEntity(1, PlayerEntity->Peek()), PlayerDAO, lastError_);
}

int PlayerDataStore::WritePlayerAnalytics() {
    if (!PlayerAnalyticsEntity) return Fail("the analytics row was never loaded; nothing is written");
    return Written(PlayerAnalyticsDAO.UpdateDataByEntity(1, PlayerAnalyticsEntity->Peek()),
                   PlayerAnalyticsDAO, lastError_);
}

int PlayerDataStore::SavePlayerSkinData() {
    if (!PlayerSkinList) return Fail("the skin list was never loaded; nothing is written");
    return Written(PlayerSkinDAO.UpdateDataByPlayerEntityList(*PlayerSkinList, false), PlayerSkinDAO,
                   lastError_);
}

int PlayerDataStore::SavePlayerGimmickData() {
    if (!PlayerGimmickList) return Fail("the gimmick list was never loaded; nothing is written");
    return Written(PlayerGimmickDAO.UpdateDataByPlayerEntityList(*PlayerGimmickList, false),
                   PlayerGimmickDAO, lastError_);
}

int PlayerDataStore::SavePlayerData() {
    // Each save runs before the results are combined; joining the calls with && would skip the
    // later saves after one failure. Inside a batch, the first two results only say that the row
    // is held, while the skins are saved at once.
    const int player = SavePlayerEntity();
    const int analytics = SavePlayerAnalytics();
    const int skins = SavePlayerSkinData();
    return player == 0 && analytics == 0 && skins == 0 ? 0 : 1;
}

}  // namespace quill
