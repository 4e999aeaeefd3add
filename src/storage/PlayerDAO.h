#pragma once
// PlayerDAO: one per player table. It declares the table's columns from the record's column
// list, creates the table or appends the columns an older version lacked (each filled with its
// default), makes sure row 1 exists, and writes records back: a one-row table by an UPDATE of
// row 1, a list table by one REPLACE per record in one transaction.
//
// Row 1 is written on a connection of its own per write, or, once SaveThrough gave it one, on
// the shared connection its owner keeps open for the saves (SaveConnection).

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "storage/BaseDAO.h"
#include "storage/EntityCollectionObserver.h"
#include "storage/EntityObserver.h"
#include "storage/PlayerColumn.h"
#include "storage/SaveConnection.h"

namespace quill {

class PlayerDAO : public BaseDAO {
public:
    using EAttributeType = PlayerAttributeType;

    StringList ColumnNameList;             // column names, in order
    StringList ColumnAttributeList;        // declared attributes, with their defaults
    StringList InsertColumnNameList;       // the names again, for inserts
    StringList InsertColumnAttributeList;  // the attributes without " DEFAULT ...", for inserts

    // ---- declaring --------------------------------------------------------------------------
    // Appends one column: the primary key is "INTEGER PRIMARY KEY NOT NULL"; any other column is
    // its type word followed by " NOT NULL DEFAULT " and the default text.
    void SetColumnInfo(const std::string& ColumnName, EAttributeType Type,
                       const std::string& DefaultValue);
    void InitPlayerColumn();     // the columns of "player_info"
    void InitAnalyticsColumn();  // the columns of "player_analytics"
    void InitSkinColumn();       // the columns of "player_skin"
    void InitGimmickColumn();    // the columns of "player_gimmick"
    // Declares the columns of record type T, replacing any declared before.
    template <class T>
    void InitColumns();

    // ---- opening ----------------------------------------------------------------------------
    // Targets T's table, declares its columns, creates or migrates it, inserts row 1 when the
    // table is empty and builds the insert lists. 0 when all of it worked.
    template <class T>
    int InitPlayerDAO();
    using AbstructDAO::CreateTable;
    int CreateTable();       // the table with the declared columns
    int InsertInitData();    // row 1 with every default, when the table has no row
    void CreateInsertList();
    // Row 1 is written through `connection` from now on (nullptr: a connection per write again).
    void SaveThrough(std::shared_ptr<SaveConnection> connection) { saves_ = std::move(connection); }

    // ---- writing ----------------------------------------------------------------------------
    // Writes every column of row 1 from the record (1 without writing for any other id).
    template <class T>
    int UpdateDataByEntity(int id, const T& entity);
    // Writes every record of a list table (rows of records no longer listed stay).
    template <class T>
    int UpdateDataByEntityList(const std::vector<T>& list, bool Drop);
    // UpdateDataByEntity when the observer was touched since its last save; the mark is cleared
    // once the row is written, and kept when the write fails so the next save tries again.
    template <class T>
    int UpdateDataByPlayerEntity(int id, EntityObserver<T>& observer);
    // UpdateDataByEntityList of the whole cache (live and deleted) when the list was touched;
    // the mark is cleared once written, kept when the write fails.
    template <class T>
    int UpdateDataByPlayerEntityList(EntityCollectionObserver<T>& observer, bool Drop);

private:
    int UpdateRow(int id, const StringList& fieldTexts);
    int WriteList(const FieldData& fieldData, bool Drop);

    std::shared_ptr<SaveConnection> saves_;  // the owner's save connection, when it gave one
};

// ---- templates ---------------------------------------------------------------------------------

template <class T>
void PlayerDAO::InitColumns() {
    ColumnNameList.clear();
    ColumnAttributeList.clear();
    std::apply(
        [&](const auto&... column) {
            (SetColumnInfo(std::string(column.name), column.type, std::string(column.defaultValue)), ...);
        },
        T::Columns());
}

template <class T>
int PlayerDAO::InitPlayerDAO() {
    TableName = T::TableName;
    InitColumns<T>();
    const int created = CreateTable();
    const int inserted = InsertInitData();
    CreateInsertList();
    return created == 0 && inserted == 0 ? 0 : 1;
}

template <class T>
int PlayerDAO::UpdateDataByEntity(int id, const T& entity) {
    return UpdateRow(id, FieldTexts(entity));
}

template <class T>
int PlayerDAO::UpdateDataByEntityList(const std::vector<T>& list, bool Drop) {
    FieldData fieldData(InsertColumnNameList.size());
    for (const T& record : list) {
        const StringList texts = FieldTexts(record);
        for (size_t i = 0; i < fieldData.size() && i < texts.size(); ++i) {
            fieldData[i].push_back(texts[i]);
        }
    }
    return WriteList(fieldData, Drop);
}

template <class T>
int PlayerDAO::UpdateDataByPlayerEntity(int id, EntityObserver<T>& observer) {
    if (!observer.AccessedAfterSave()) return 0;
    const int result = UpdateDataByEntity(id, observer.Peek());
    if (result == 0) observer.ResetAccess();
    return result;
}

template <class T>
int PlayerDAO::UpdateDataByPlayerEntityList(EntityCollectionObserver<T>& observer, bool Drop) {
    if (!observer.AccessedAfterSave()) return 0;
    const int result = UpdateDataByEntityList(observer.AllCache(), Drop);
    if (result == 0) observer.ResetAccess();
    return result;
}

}  // namespace quill
