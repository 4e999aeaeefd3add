/*
 * Keeps a table's column names and attributes in parallel lists and builds the table, its first
 * row and the writes from them. InitPlayerDAO sets the order: declare the columns, create the
 * table, insert row 1, then derive the insert lists that list saves need. Field texts are matched
 * to columns by position.
 */
#include "storage/PlayerDAO.h"

#include "storage/PlayerAnalyticsEntity.h"
#include "storage/PlayerEntity.h"
#include "storage/PlayerGimmickEntity.h"
#include "storage/PlayerSkinEntity.h"
#include "storage/SqlIdentifier.h"

namespace quill {
namespace {

// SetColumnInfo writes this text and CreateInsertList cuts at it, so both must use the same one.
constexpr const char* kDefaultClause = " DEFAULT ";

const char* TypeWord(PlayerAttributeType type) {
    switch (type) {
        case PlayerAttributeType::PrimaryKeyAutoincrement: return "INTEGER PRIMARY KEY AUTOINCREMENT";
        case PlayerAttributeType::Integer: return "INTEGER";
        case PlayerAttributeType::Real: return "REAL";
        case PlayerAttributeType::Text: return "TEXT";
        default: return "";
    }
}

}  // namespace

void PlayerDAO::SetColumnInfo(const std::string& ColumnName, EAttributeType Type,
                              const std::string& DefaultValue) {
    ColumnNameList.push_back(ColumnName);
    if (Type == EAttributeType::PrimaryKey) {
        ColumnAttributeList.emplace_back(kAttributePrimaryKey);
        return;
    }
    // Integer with default "0" gives "INTEGER NOT NULL DEFAULT 0".
    ColumnAttributeList.push_back(std::string(TypeWord(Type)) + " NOT NULL" + kDefaultClause +
                                  DefaultValue);
}

void PlayerDAO::InitPlayerColumn() { InitColumns<PlayerEntity>(); }
void PlayerDAO::InitAnalyticsColumn() { InitColumns<PlayerAnalyticsEntity>(); }
void PlayerDAO::InitSkinColumn() { InitColumns<PlayerSkinEntity>(); }
void PlayerDAO::InitGimmickColumn() { InitColumns<PlayerGimmickEntity>(); }

int PlayerDAO::CreateTable() { return AbstructDAO::CreateTable(ColumnAttributeList, ColumnNameList); }

int PlayerDAO::InsertInitData() {
    if (CountAllData() != 0) return 0;
    // Naming only id leaves the other columns to their declared defaults.
    return InsertDataBySentence({"id"}, {int64_t{1}});
}

void PlayerDAO::CreateInsertList() {
    InsertColumnNameList = ColumnNameList;
    InsertColumnAttributeList.clear();
    for (const std::string& attribute : ColumnAttributeList) {
        // "INTEGER NOT NULL DEFAULT 0" becomes "INTEGER NOT NULL"; the primary key has no default
        // clause, so find gives npos and the whole text stays.
        InsertColumnAttributeList.push_back(attribute.substr(0, attribute.find(kDefaultClause)));
    }
}

int PlayerDAO::UpdateRow(int id, const StringList& fieldTexts) {
    if (id != 1) return Fail("table '" + TableName + "': only row 1 is written, not row " +
                             std::to_string(id));
    // Texts and names are paired by index below, so unequal counts are refused before anything is
    // written.
    if (fieldTexts.size() != ColumnNameList.size()) {
        return Fail("table '" + TableName + "': the record does not match the declared columns");
    }
    std::vector<SqlColumnValue> set;
    set.reserve(fieldTexts.size());
    for (size_t i = 0; i < fieldTexts.size(); ++i) set.push_back({ColumnNameList[i], fieldTexts[i]});
    const SqlColumnValue where{"id", int64_t{id}};
    if (!saves_) return UpdateBySentence(set, where);
    // The update ran on the shared connection, so its error text is taken over into this DAO.
    if (saves_->Update(TableName, set, where) != 0) return Fail(saves_->LastError());
    Succeed();
    return 0;
}

// fieldData holds one list per column, not per record; after a drop, CreateTable builds the table
// again before the insert.
int PlayerDAO::WriteList(const FieldData& fieldData, bool Drop) {
    if (Drop) DropTable();
    if (CreateTable() != 0) return 1;
    return InsertData(InsertColumnAttributeList, InsertColumnNameList, fieldData);
}

}  // namespace quill
