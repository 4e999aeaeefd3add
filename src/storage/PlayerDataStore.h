#pragma once
// PlayerDataStore: the player side of the data manager and its model. It owns the four player
// DAOs, loads the player records into their observers and writes them back on the explicit save
// calls. The data manager (boot) calls InitPlayerDAO and CachePlayerData; services change the
// records through the observers and then call the save that fits.
//
// The player row and the analytics row are saved on one connection the store keeps open from
// InitPlayerDAO to its end (SaveConnection: a save is one statement and one commit); loading,
// the list saves and everything else open a connection per operation.
//
// Several changes of one user action (a round cleared: gauges, stage number, clear count) can
// be one commit: while a PlayerSaveBatch lives, the saves of the player row and the analytics
// row are held, and each held row is written once, with its latest values, when the outermost
// batch ends. The list saves are never held.
//
// A holder is empty until its table was read; a save of an empty holder writes nothing and
// fails, so an unreadable database is never overwritten with blank records.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "storage/BaseDAO.h"
#include "storage/EntityCollectionObserver.h"
#include "storage/EntityObserver.h"
#include "storage/PlayerAnalyticsEntity.h"
#include "storage/PlayerDAO.h"
#include "storage/PlayerEntity.h"
#include "storage/PlayerGimmickEntity.h"
#include "storage/PlayerSaveBatch.h"
#include "storage/PlayerSkinEntity.h"
#include "storage/SaveConnection.h"
#include "storage/StorageLog.h"

namespace quill {

class PlayerDataStore {
public:
    // ---- the DAOs, one per player table ----------------------------------------------------
    quill::PlayerDAO PlayerDAO;
    quill::PlayerDAO PlayerAnalyticsDAO;
    quill::PlayerDAO PlayerSkinDAO;
    quill::PlayerDAO PlayerGimmickDAO;

    // ---- the records (empty until loaded) --------------------------------------------------
    std::optional<EntityObserver<quill::PlayerEntity>> PlayerEntity;
    std::optional<EntityObserver<quill::PlayerAnalyticsEntity>> PlayerAnalyticsEntity;
    std::optional<EntityCollectionObserver<PlayerSkinEntity>> PlayerSkinList;
    std::optional<EntityCollectionObserver<PlayerGimmickEntity>> PlayerGimmickList;

    // ---- loading ---------------------------------------------------------------------------
    // Opens the four player tables (creating or migrating them, row 1 in each), then loads the
    // player row. 0 when the player row is loaded; otherwise LastError() says why.
    int InitPlayerDAO();
    // Loads the analytics row and the skin and gimmick lists. 0 when all three are loaded.
    int CachePlayerData();
    // A list observer over every row of a table that converts, in table order (a row that does
    // not convert is skipped and logged, and stays in the table); CurrentMaxIndex is the highest
    // id stored in the table, so a new record never reuses one. Nothing when the table cannot
    // be read at all.
    template <class T>
    std::optional<EntityCollectionObserver<T>> GetPlayerEntityCollectionObserver(
        const std::string& tableName);

    // ---- saving (0 written, 1 not written; LastError() says why) ----------------------------
    int SavePlayerEntity();       // the player row, always
    int SavePlayerAnalytics();    // the analytics row, always
    int SavePlayerSkinData();     // the owned skins, when the list was touched since its save
    int SavePlayerGimmickData();  // the unlocked gimmicks, the same way
    int SavePlayerData();         // player row, analytics row, owned skins (not the gimmicks)
    // Inside a batch the two row saves return 0 at once and write when the batch ends; a
    // failure of that write is in LastError() then.
    bool IsBatching() const { return batchDepth_ > 0; }

    const std::string& LastError() const { return lastError_; }

private:
    friend class PlayerSaveBatch;
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();  // writes the held rows when the outermost batch ends
    int WritePlayerEntity();
    int WritePlayerAnalytics();
    int Fail(std::string message);
    template <class T>
    std::optional<T> LoadFirstRow(quill::PlayerDAO& dao);

    BaseDAO reader_;
    std::shared_ptr<SaveConnection> saves_ = std::make_shared<SaveConnection>();
    std::string lastError_;
    int batchDepth_ = 0;
    bool playerHeld_ = false;     // a player row save is held by the batch
    bool analyticsHeld_ = false;  // an analytics row save is held by the batch
};

// ---- templates ---------------------------------------------------------------------------------

template <class T>
std::optional<EntityCollectionObserver<T>> PlayerDataStore::GetPlayerEntityCollectionObserver(
    const std::string& tableName) {
    reader_.TableName = tableName;
    const DataTable table = reader_.GetAllData();
    if (table.Columns.empty()) {
        Fail("cannot read table '" + tableName + "': " + reader_.LastError());
        return std::nullopt;
    }
    EntityCollectionObserver<T> observer;
    std::vector<T> list;
    for (const DataRow& row : table.Rows) {
        // Every stored id counts, whether its row converts or not: a new record must never take
        // the id of a row that is in the table, or its save would replace that row.
        if (const auto* id = std::get_if<int64_t>(&row["id"]); id && *id > observer.CurrentMaxIndex()) {
            observer.SetCurrentMaxIndex(static_cast<int>(std::min<int64_t>(*id, INT32_MAX)));
        }
        std::string why;
        std::optional<T> record = ConvertToEntity<T>(row, &why);
        if (!record) {
            // The row stays in the table untouched; the rows after it are still owned.
            LogStorageError("table '" + tableName + "': a row that does not convert is skipped: " + why);
            continue;
        }
        if (record->Index() > observer.CurrentMaxIndex()) observer.SetCurrentMaxIndex(record->Index());
        if (record->LogicallyDeleted()) continue;
        list.push_back(std::move(*record));
    }
    observer.SetCache(list);
    return observer;
}

template <class T>
std::optional<T> PlayerDataStore::LoadFirstRow(quill::PlayerDAO& dao) {
    const DataTable table = dao.GetDataById("1");
    if (table.Rows.empty()) {
        Fail("table '" + dao.TableName + "' has no row 1" +
             (dao.LastError().empty() ? std::string() : ": " + dao.LastError()));
        return std::nullopt;
    }
    std::string why;
    std::optional<T> record = ConvertToEntity<T>(table[0], &why);
    if (!record) Fail("row 1 of table '" + dao.TableName + "' does not convert: " + why);
    return record;
}

}  // namespace quill
