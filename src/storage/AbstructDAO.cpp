/*
 * Creates, migrates, fills, updates and counts tables in a keyed SQLite database. An operation
 * checks its names and lists first, then opens its own connection, does its work and closes it
 * again; the row writes run inside a transaction. Values arrive mostly as text in one list per
 * column, and the column's attribute decides how each is bound. Names and attributes are written
 * into the SQL text, so they must pass the identifier checks, while values go through
 * placeholders. Several helpers close the connection themselves when they fail, so their callers
 * just return. The reason for a failure is kept in lastError_.
 */
#include "storage/AbstructDAO.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <filesystem>
#include <utility>

#include "common/VelAndroidPath.h"
#include "storage/NumberText.h"
#include "storage/SaveFileUtility.h"
#include "storage/SqlIdentifier.h"
#include "storage/Sqlite.h"

namespace quill {
namespace {

// A finished write reports SQLITE_DONE and a query with a result reports SQLITE_ROW, so both count
// as success.
bool StepSucceeded(int code) { return code == SQLITE_ROW || code == SQLITE_DONE; }

// A pair with both texts empty is a blank slot in the column lists: it is skipped when a table is
// created. A slot with only one of them empty is not blank and has to pass the checks.
bool IsEmptyColumn(const std::string& name, const std::string& attribute) {
    return name.empty() && attribute.empty();
}

// `"a","b"` or `?,?`: the names quoted, or one placeholder per name, joined by the separator.
std::string JoinQuoted(const AbstructDAO::StringList& names, size_t count, const char* separator) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) joined += separator;
        joined += QuoteSqlIdentifier(names[i]);
    }
    return joined;
}

std::string Placeholders(size_t count, const char* separator) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) joined += separator;
        joined += '?';
    }
    return joined;
}

// Reads the first `count` names without a bounds check, so the caller must know that the list is
// at least that long.
bool AllIdentifiers(const AbstructDAO::StringList& names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!IsValidSqlIdentifier(names[i])) return false;
    }
    return true;
}

// The integer a text stands for in an INTEGER column: "True" is 1, "False" is 0.
std::optional<int64_t> IntegerColumnValue(const std::string& text) {
    // Only these exact spellings are mapped; any other text goes to the integer parser, and its
    // refusal makes the value fail to bind.
    if (text == "True") return 1;
    if (text == "False") return 0;
    return ParseInt64Text(text);
}

bool IsIntegerAttribute(const std::string& attribute) {
    return attribute == kAttributePrimaryKey || attribute == kAttributeInteger;
}

// How the values of a column are bound, from its attribute: an integer (with "True" / "False"
// as 1 / 0) for the integer attributes, a real for REAL, the text for TEXT, nothing (NULL) for
// any other.
enum class BindKind { Integer, Real, Text, Null };

// The attribute must equal one of the constants as a whole. A declaration with anything added to
// it lands in Null, and its values are then written as NULL.
BindKind BindKindOf(const std::string& attribute) {
    if (IsIntegerAttribute(attribute)) return BindKind::Integer;
    if (attribute == kAttributeReal) return BindKind::Real;
    if (attribute == kAttributeText) return BindKind::Text;
    return BindKind::Null;
}

// Binds one value text as its column's kind says. The text is bound without a copy: the value
// lists outlive every step of the statement. Returns what was wrong, or nullptr when the value
// is bound.
const char* BindByAttribute(sqlite3_stmt* statement, int index, BindKind kind, const std::string& text) {
    // For the Null kind no branch runs and the code stays SQLITE_OK. The parameter is then NULL
    // because ParameterBinding clears the bindings between rows.
    int code = SQLITE_OK;
    if (kind == BindKind::Integer) {
        const std::optional<int64_t> value = IntegerColumnValue(text);
        // The returned texts are sentence endings: ParameterBinding puts the table, row and column
        // in front of them.
        if (!value) return "is not an integer";
        code = sqlite3_bind_int64(statement, index, *value);
    } else if (kind == BindKind::Real) {
        const std::optional<double> value = ParseDoubleText(text);
        if (!value) return "is not a number";
        code = sqlite3_bind_double(statement, index, *value);
    } else if (kind == BindKind::Text) {
        code = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return code == SQLITE_OK ? nullptr : "cannot be bound";
}

// The result follows the type of the stored value, not the declared type of the column, since
// SQLite can hold different types in one column. NULL becomes monostate.
DataValue ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The size is asked for after the text, because fetching the text may convert it and
            // so change its length. Using the size also keeps zero bytes inside the text.
            const int bytes = sqlite3_column_bytes(statement, column);
            return std::string(text ? text : "", text ? static_cast<size_t>(bytes) : 0);
        }
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
            const int bytes = sqlite3_column_bytes(statement, column);
            // SQLite returns a null pointer for a blob of length zero, which becomes an empty
            // vector here.
            return blob ? std::vector<uint8_t>(blob, blob + bytes) : std::vector<uint8_t>{};
        }
        default:
            return std::monostate{};
    }
}

}  // namespace

AbstructDAO::~AbstructDAO() { Close(); }

AbstructDAO::AbstructDAO(AbstructDAO&& other) noexcept
    : TableName(std::move(other.TableName)),
      DatabasePtr(std::exchange(other.DatabasePtr, nullptr)),
      lastError_(std::move(other.lastError_)) {}

AbstructDAO& AbstructDAO::operator=(AbstructDAO&& other) noexcept {
    // On self-assignment the Close below would close the very connection that is meant to be kept.
    if (this == &other) return *this;
    Close();
    TableName = std::move(other.TableName);
    DatabasePtr = std::exchange(other.DatabasePtr, nullptr);
    lastError_ = std::move(other.lastError_);
    return *this;
}

// Prefers the Android internal folder and falls back to PersistentDataPath when that folder is
// empty or its look-up throws. An empty result means failure, and only then is `why` written, with
// the exception's text if there was one.
std::string AbstructDAO::Define::DataFolder(std::string* why) {
    std::string problem = "no data folder is set";
    try {
        const std::string internal = VelAndroidPath::GetInternalFilePath();
        if (!internal.empty()) return internal;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!PersistentDataPath.empty()) return PersistentDataPath;
    if (why) *why = problem;
    return {};
}

std::string AbstructDAO::Define::DatabasePath(std::string* why) {
    const std::string folder = DataFolder(why);
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / DB_NAME).string();
}

// Returns the code it is given, so that a caller can record the message and leave in one
// statement.
int AbstructDAO::Fail(std::string message, int code) {
    lastError_ = std::move(message);
    return code;
}

// SQLite keeps the message on the connection and later calls can overwrite it. Call this right
// after the failing call, before any rollback or Close.
int AbstructDAO::FailSqlite(const std::string& what, int code) {
    const std::string detail = DatabasePtr ? sqlite3_errmsg(DatabasePtr) : "no open connection";
    return Fail(what + ": " + detail, code);
}

// SQL placeholders can stand for values but not for table names, so the name becomes part of the
// statement text and has to be checked before that.
bool AbstructDAO::CheckTableName() {
    if (IsValidSqlIdentifier(TableName)) return true;
    Fail("table name '" + TableName + "' is not a plain identifier; refused");
    return false;
}

// Finalize the statements first: sqlite3_close refuses to close a connection that still has some.
// Clearing the pointer makes a second call do nothing, which the failure paths rely on.
void AbstructDAO::Close() {
    if (!DatabasePtr) return;
    sqlite3_close(DatabasePtr);
    DatabasePtr = nullptr;
}

// On failure the statement and the connection are left as they are, so the caller has to finalize
// and close.
bool AbstructDAO::BindValues(sqlite3_stmt* statement, const std::vector<SqlValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers its parameters from 1, so values[0] goes to parameter 1.
        const int index = static_cast<int>(i) + 1;
        int code = SQLITE_OK;
        if (const auto* integer = std::get_if<int64_t>(&values[i])) {
            code = sqlite3_bind_int64(statement, index, *integer);
        } else if (const auto* real = std::get_if<double>(&values[i])) {
            code = sqlite3_bind_double(statement, index, *real);
        } else if (const auto* text = std::get_if<std::string>(&values[i])) {
            // SQLITE_TRANSIENT makes SQLite copy the text. IsExistTable needs this, because it
            // passes a temporary list that is gone before the statement is stepped.
            code = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                     SQLITE_TRANSIENT);
        }
        if (code != SQLITE_OK) {
            FailSqlite("cannot bind parameter " + std::to_string(index));
            return false;
        }
    }
    return true;
}

// ---- connection ------------------------------------------------------------------------------

int AbstructDAO::SQLiteOpen(bool) {
    // Drops a connection that is still open, since opening overwrites the pointer and the old
    // handle would be lost.
    Close();
    std::string why;
    const std::string path = Define::DatabasePath(&why);
    if (path.empty()) return Fail("the database cannot be opened without a data folder: " + why);
    // The key is read before the open call, so a missing key ends the operation before SQLite is
    // asked to open or create the file.
    const TaggedRead<std::string> key = SaveFileUtility::ReadKeyMaterial(SaveFileUtility::DBKeyTag);
    if (!key.ok()) return Fail("the database is never opened without its key: " + key.error);
    // A connection lives within one operation on one thread, so it needs no lock of its own
    // (SQLite's serialized mode would take one around every bind, step and column read).
    const int opened = sqlite3_open_v2(path.c_str(), &DatabasePtr,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails. It supplies the error text and
    // still has to be closed.
    if (opened != SQLITE_OK) {
        FailSqlite("cannot open the database '" + path + "'", opened);
        Close();
        return opened;
    }
    // The key has to be set before the first statement touches the file. This call does not test
    // it against the contents, so a key that does not fit shows up at a later statement.
    if (sqlite3_key(DatabasePtr, key.value.data(), static_cast<int>(key.value.size())) != SQLITE_OK) {
        FailSqlite("cannot set the database key");
        Close();
        return SQLITE_ERROR;
    }
    Succeed();
    return SQLITE_OK;
}

// On failure the connection is closed, so the caller must not use it again. If a transaction was
// open, closing the connection rolls it back, which is why the callers return without a rollback
// of their own.
int AbstructDAO::Prepare(const std::string& Query, sqlite3_stmt*& StmHandle) {
    StmHandle = nullptr;
    if (!DatabasePtr) return Fail("no open connection to prepare a statement on");
    const int code = sqlite3_prepare_v2(DatabasePtr, Query.c_str(), static_cast<int>(Query.size()),
                                        &StmHandle, nullptr);
    if (code == SQLITE_OK) return SQLITE_OK;
    // The message is taken before finalizing and closing, while the connection still holds it.
    FailSqlite("cannot prepare a statement on table '" + TableName + "'", code);
    sqlite3_finalize(StmHandle);
    StmHandle = nullptr;
    Close();
    return code;
}

// ---- tables ----------------------------------------------------------------------------------

int AbstructDAO::CheckColumnDeclarations(const StringList& ColumnAttributeList,
                                         const StringList& ColumnNameList) {
    if (ColumnAttributeList.size() != ColumnNameList.size()) {
        return Fail("table '" + TableName + "': column names and attributes differ in number");
    }
    for (size_t i = 0; i < ColumnNameList.size(); ++i) {
        const std::string& name = ColumnNameList[i];
        const std::string& attribute = ColumnAttributeList[i];
        // Blank slots are allowed from the second column on. The first must be a real column,
        // because CreateTableSql writes it without testing for a blank.
        if (i > 0 && IsEmptyColumn(name, attribute)) continue;
        if (!IsValidSqlIdentifier(name) || !IsValidColumnDeclaration(attribute)) {
            return Fail("table '" + TableName + "': column " + std::to_string(i) + " ('" + name +
                        "') has a bad name or attribute; refused");
        }
    }
    return 0;
}

// Needs at least one column and lists that have passed CheckColumnDeclarations, since the
// attributes go into the text as they are. Names id, blank and name with attributes INTEGER, blank
// and TEXT give two columns, "id" INTEGER and "name" TEXT.
std::string AbstructDAO::CreateTableSql(const StringList& ColumnAttributeList,
                                        const StringList& ColumnNameList) const {
    std::string sql = "CREATE TABLE " + QuoteSqlIdentifier(TableName) + " ( " +
                      QuoteSqlIdentifier(ColumnNameList[0]) + " " + ColumnAttributeList[0];
    for (size_t i = 1; i < ColumnNameList.size(); ++i) {
        if (IsEmptyColumn(ColumnNameList[i], ColumnAttributeList[i])) continue;
        sql += ", " + QuoteSqlIdentifier(ColumnNameList[i]) + " " + ColumnAttributeList[i];
    }
    return sql + ");";
}

// Returns 0 when the table was created or already existed. A failure to open returns SQLite's own
// code, other failures 1.
int AbstructDAO::CreateTable(const StringList& ColumnAttributeList, const StringList& ColumnNameList) {
    if (!CheckTableName()) return 1;
    if (CheckColumnDeclarations(ColumnAttributeList, ColumnNameList) != 0) return 1;
    const int opened = SQLiteOpen();
    if (opened != SQLITE_OK) return opened;
    const int exists = IsExistTable();
    // With 2 the look-up has already closed the connection; with 0 or 1 it is still open for the
    // steps below.
    if (exists == 2) return 1;
    if (exists == 1) {
        IsLackingForColumns(ColumnAttributeList, ColumnNameList);
        Close();
        return 0;
    }
    if (ColumnNameList.empty()) {
        Close();
        return 0;
    }
    sqlite3_stmt* statement = nullptr;
    if (Prepare(CreateTableSql(ColumnAttributeList, ColumnNameList), statement) != SQLITE_OK) return 1;
    const int step = sqlite3_step(statement);
    // The message is recorded before finalize and Close; the step result is kept aside for the
    // return value.
    if (!StepSucceeded(step)) FailSqlite("cannot create table '" + TableName + "'");
    sqlite3_finalize(statement);
    Close();
    return StepSucceeded(step) ? 0 : 1;
}

// Returns 1 when the table exists, 0 when it does not and 2 when the look-up failed. It works on
// the connection the caller opened and closes it only when returning 2.
int AbstructDAO::IsExistTable() {
    if (!CheckTableName()) {
        Close();
        return 2;
    }
    sqlite3_stmt* statement = nullptr;
    if (Prepare("SELECT count(*) FROM sqlite_master WHERE type='table' AND name = ?;", statement) !=
        SQLITE_OK) {
        return 2;
    }
    if (!BindValues(statement, {TableName})) {
        sqlite3_finalize(statement);
        Close();
        return 2;
    }
    const int step = sqlite3_step(statement);
    if (!StepSucceeded(step)) {
        FailSqlite("cannot look up table '" + TableName + "'");
        sqlite3_finalize(statement);
        Close();
        return 2;
    }
    // An aggregate query without grouping yields exactly one row, so there is a count to read even
    // when no table matches.
    const int count = sqlite3_column_int(statement, 0);
    sqlite3_reset(statement);
    sqlite3_finalize(statement);
    return count > 0 ? 1 : 0;
}

int AbstructDAO::IsLackingForColumns(const StringList& ColumnAttributeList,
                                     const StringList& ColumnNameList) {
    // Works on the caller's open connection and never closes it. The result is 1 only when columns
    // were added and none of them failed; 0 stands for nothing to add as well as for a stop.
    if (!DatabasePtr || !CheckTableName()) return 0;
    // The column count of the existing table, from a query that reads no row.
    const std::string probe = "SELECT * FROM " + QuoteSqlIdentifier(TableName) + " LIMIT 0;";
    sqlite3_stmt* statement = nullptr;
    size_t existing = 0;
    if (sqlite3_prepare_v2(DatabasePtr, probe.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        existing = static_cast<size_t>(sqlite3_column_count(statement));
    }
    sqlite3_finalize(statement);
    // Columns are compared by number, not by name. With 3 existing columns and 5 listed, the
    // entries at index 3 and 4 are added, so new columns belong at the end of the lists.
    if (existing >= ColumnNameList.size()) return 0;
    for (size_t i = existing; i < ColumnNameList.size(); ++i) {
        const std::string& name = ColumnNameList[i];
        const std::string& attribute = i < ColumnAttributeList.size() ? ColumnAttributeList[i] : "";
        if (!IsValidSqlIdentifier(name) || !IsValidColumnDeclaration(attribute)) {
            Fail("table '" + TableName + "': cannot add column '" + name + "'; migration stopped");
            return 0;
        }
        const std::string sql = "ALTER TABLE " + QuoteSqlIdentifier(TableName) + " ADD COLUMN " +
                                QuoteSqlIdentifier(name) + " " + attribute + ";";
        // Each ALTER is a statement of its own with no transaction opened here, so columns added
        // before a failure stay in the table.
        if (sqlite3_exec(DatabasePtr, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            FailSqlite("table '" + TableName + "': cannot add column '" + name + "'");
            return 0;
        }
    }
    return 1;
}

// A result of 0 can mean an empty table or a failure. COUNT(id) needs a column named id and leaves
// out rows where it is NULL.
int AbstructDAO::CountAllData() {
    if (!CheckTableName()) return 0;
    if (SQLiteOpen() != SQLITE_OK) return 0;
    sqlite3_stmt* statement = nullptr;
    if (Prepare("SELECT COUNT(id) FROM " + QuoteSqlIdentifier(TableName) + ";", statement) !=
        SQLITE_OK) {
        return 0;
    }
    const int step = sqlite3_step(statement);
    // The count has to be read before the statement is finalized, because its result row goes with
    // it.
    const int count = StepSucceeded(step) ? sqlite3_column_int(statement, 0) : 0;
    if (!StepSucceeded(step)) FailSqlite("cannot count the rows of '" + TableName + "'");
    sqlite3_finalize(statement);
    Close();
    return count;
}

// ---- writes ----------------------------------------------------------------------------------

int AbstructDAO::CheckInsertLists(const StringList& ColumnNameList, const FieldData& FieldDataList) {
    // The data is held by column: FieldDataList[column][row]. Its size is therefore the number of
    // columns, not of rows.
    const size_t columns = FieldDataList.size();
    if (columns == 0) return Fail("table '" + TableName + "': nothing to insert");
    // Surplus names are accepted and ignored. The size test comes first, since AllIdentifiers
    // reads that many names unchecked.
    if (ColumnNameList.size() < columns || !AllIdentifiers(ColumnNameList, columns)) {
        return Fail("table '" + TableName + "': the column names are missing or not plain "
                    "identifiers; refused");
    }
    for (const StringList& column : FieldDataList) {
        // ParameterBinding takes the row count from the first list and indexes the others with it,
        // so a shorter list would be read past its end.
        if (column.size() != FieldDataList[0].size()) {
            return Fail("table '" + TableName + "': the value lists differ in length; refused");
        }
    }
    return 0;
}

// REPLACE removes an existing row with the same primary key or unique value before inserting. Two
// columns id and name end in ("id","name") VALUES (?,?).
std::string AbstructDAO::InsertSql(const StringList& ColumnNameList, size_t columns) const {
    return "REPLACE INTO " + QuoteSqlIdentifier(TableName) + " (" + JoinQuoted(ColumnNameList, columns, ",") +
           ") VALUES (" + Placeholders(columns, ",") + ");";
}

// Writes the rows in one transaction, so a failing row undoes the ones before it. Prepare,
// ParameterBinding and TransactionCommit clean up after their own failures, hence the bare
// returns.
int AbstructDAO::InsertData(const StringList& ColumnAttributeList, const StringList& ColumnNameList,
                            const FieldData& FieldDataList, bool) {
    if (!CheckTableName()) return 1;
    if (CheckInsertLists(ColumnNameList, FieldDataList) != 0) return 1;
    if (SQLiteOpen() != SQLITE_OK) return 1;
    // TransactionStart leaves the connection open when it fails, unlike the steps after it, so it
    // is closed here.
    if (TransactionStart() != SQLITE_OK) {
        Close();
        return 1;
    }
    sqlite3_stmt* statement = nullptr;
    if (Prepare(InsertSql(ColumnNameList, FieldDataList.size()), statement) != SQLITE_OK) return 1;
    if (ParameterBinding(statement, ColumnAttributeList, FieldDataList) != SQLITE_OK) return 1;
    if (TransactionCommit(statement) != SQLITE_OK) return 1;
    sqlite3_finalize(statement);
    Close();
    Succeed();
    return 0;
}

namespace {

// The value a read returns for `text` bound as `kind`; nothing when it does not bind. A real
// that is zero reads back as 0.0 whatever its sign (the file keeps integral reals as integers).
std::optional<DataValue> StoredValue(BindKind kind, const std::string& text) {
    // Has to parse as BindByAttribute does; otherwise the predicted table would differ from what a
    // read returns.
    if (kind == BindKind::Integer) {
        if (const std::optional<int64_t> value = IntegerColumnValue(text)) return DataValue(*value);
    } else if (kind == BindKind::Real) {
        const std::optional<double> value = ParseDoubleText(text);
        // NaN is the one value not equal to itself. SQLite stores it as NULL, so no real value can
        // be promised for it.
        if (value && *value == *value) return DataValue(*value == 0.0 ? 0.0 : *value);
    } else if (kind == BindKind::Text) {
        return DataValue(text);
    }
    return std::nullopt;
}

// Row positions in the table's order: by the integer primary key, the last row of a key kept
// (REPLACE INTO drops the earlier one); as inserted when there is no such key.
std::vector<size_t> StoredOrder(const std::vector<std::vector<DataValue>>& rows, std::optional<size_t> key) {
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (!key) return order;
    // The key column was converted as an integer, so each of its values holds an int64_t and the
    // get cannot throw.
    const auto id = [&](size_t r) { return std::get<int64_t>(rows[r][*key]); };
    // The sort must be stable: rows with equal keys stay in insertion order, so the last of a run
    // is the one inserted last.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return id(a) < id(b); });
    std::vector<size_t> kept;
    kept.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // Keys 3, 1, 3 sort to rows 1, 0, 2. Row 0 is skipped because the next row has the same
        // key, which leaves rows 1 and 2.
        if (i + 1 < order.size() && id(order[i + 1]) == id(order[i])) continue;
        kept.push_back(order[i]);
    }
    return kept;
}

}  // namespace

// Works out, without opening the database, the table a read would return after the replacement was
// written. It returns nothing when it cannot tell, for example when a value does not parse, the
// lists do not match or a column has a blank name.
std::optional<DataTable> StoredTable(const TableReplacement& table) {
    const size_t columns = table.ColumnNameList.size();
    const auto& fields = table.FieldDataList;
    if (columns == 0 || table.ColumnAttributeList.size() != columns) return std::nullopt;
    // An empty field list is valid and stands for a table without rows.
    if (!fields.empty() && fields.size() != columns) return std::nullopt;
    std::vector<BindKind> kinds;
    std::optional<size_t> key;
    for (size_t j = 0; j < columns; ++j) {
        const std::string& attribute = table.ColumnAttributeList[j];
        kinds.push_back(BindKindOf(attribute));
        if (table.ColumnNameList[j].empty() || kinds.back() == BindKind::Null) return std::nullopt;
        if (attribute == kAttributePrimaryKey) key = j;
    }
    const size_t rowCount = fields.empty() ? 0 : fields[0].size();
    std::vector<std::vector<DataValue>> rows(rowCount);
    for (size_t r = 0; r < rowCount; ++r) {
        rows[r].reserve(columns);
        for (size_t j = 0; j < columns; ++j) {
            // This test must come before the value is fetched, because a shorter list has no entry
            // for the later rows.
            if (fields[j].size() != rowCount) return std::nullopt;
            std::optional<DataValue> value = StoredValue(kinds[j], fields[j][r]);
            if (!value) return std::nullopt;
            rows[r].push_back(std::move(*value));
        }
    }
    DataTable stored;
    stored.Columns = table.ColumnNameList;
    // StoredOrder gives each row position at most once, so no row is moved from twice.
    for (size_t r : StoredOrder(rows, key)) stored.AddRow(std::move(rows[r]));
    return stored;
}

// Replaces the listed tables in a single transaction: either they all get their new contents or
// the file keeps the old ones. TableName is changed along the way and is left at the last table
// handled.
int AbstructDAO::ReplaceTables(const std::vector<TableReplacement>& tables) {
    // Everything is checked before the file is touched, so a refused list changes nothing.
    for (const TableReplacement& table : tables) {
        TableName = table.Name;
        if (!CheckTableName()) return 1;
        if (table.ColumnNameList.empty()) return Fail("table '" + TableName + "': no columns; refused");
        if (CheckColumnDeclarations(table.ColumnAttributeList, table.ColumnNameList) != 0) return 1;
        // CheckInsertLists refuses an empty field list, so it is passed over here to allow a table
        // that is created without rows.
        if (!table.FieldDataList.empty() && CheckInsertLists(table.ColumnNameList, table.FieldDataList) != 0) {
            return 1;
        }
    }
    if (SQLiteOpen() != SQLITE_OK) return 1;
    // IMMEDIATE takes the write lock at once: the batch cannot fail half-way for a lock.
    if (sqlite3_exec(DatabasePtr, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        FailSqlite("cannot begin a transaction");
        Close();
        return 1;
    }
    for (const TableReplacement& table : tables) {
        if (ReplaceOneTable(table) != 0) return 1;  // rolled back and closed
    }
    // The insert statements were finalized table by table, so there is none to hand over for the
    // failure case.
    if (TransactionCommit(nullptr) != SQLITE_OK) return 1;
    Close();
    Succeed();
    return 0;
}

// Expects lists checked by ReplaceTables and an open transaction. On failure it rolls back the
// whole batch, including the tables replaced before this one, and closes the connection.
int AbstructDAO::ReplaceOneTable(const TableReplacement& table) {
    TableName = table.Name;
    const std::string drop = "DROP TABLE IF EXISTS " + QuoteSqlIdentifier(TableName) + ";";
    const std::string create = CreateTableSql(table.ColumnAttributeList, table.ColumnNameList);
    // The drop must run first, since CREATE TABLE fails while the old table exists. Creating it
    // anew also brings in changed columns, with no migration.
    for (const std::string* sql : {&drop, &create}) {
        if (sqlite3_exec(DatabasePtr, sql->c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            FailSqlite("cannot replace table '" + TableName + "'");
            TransactionRollBack(nullptr);
            return 1;
        }
    }
    // Without rows the freshly created table is already the result.
    if (table.FieldDataList.empty() || table.FieldDataList[0].empty()) return 0;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(DatabasePtr, InsertSql(table.ColumnNameList, table.FieldDataList.size()).c_str(), -1,
                           &statement, nullptr) != SQLITE_OK) {
        FailSqlite("cannot prepare the insert into table '" + TableName + "'");
        // After a failed prepare the statement is null, which sqlite3_finalize accepts.
        TransactionRollBack(statement);
        return 1;
    }
    if (ParameterBinding(statement, table.ColumnAttributeList, table.FieldDataList) != 0) return 1;
    sqlite3_finalize(statement);
    return 0;
}

// A plain INSERT, unlike InsertData: a row whose key already exists makes the write fail instead
// of replacing the old row.
int AbstructDAO::InsertDataBySentence(const StringList& Columns, const std::vector<SqlValue>& Values) {
    if (!CheckTableName()) return 1;
    if (Columns.empty() || Columns.size() != Values.size() || !AllIdentifiers(Columns, Columns.size())) {
        return Fail("table '" + TableName + "': bad column list for an insert; refused");
    }
    const std::string sql = "INSERT INTO " + QuoteSqlIdentifier(TableName) + " ( " +
                            JoinQuoted(Columns, Columns.size(), ", ") + " ) VALUES ( " +
                            Placeholders(Values.size(), ", ") + " );";
    return RunWriteStatement(sql, Values);
}

// Without a Where the update applies to every row of the table.
int AbstructDAO::UpdateBySentence(const std::vector<SqlColumnValue>& Set,
                                  const std::optional<SqlColumnValue>& Where) {
    std::string sql;
    std::vector<SqlValue> values;
    if (UpdateStatement(Set, Where, sql, values) != 0) return 1;
    return RunWriteStatement(sql, values);
}

int AbstructDAO::UpdateStatement(const std::vector<SqlColumnValue>& Set,
                                 const std::optional<SqlColumnValue>& Where, std::string& sql,
                                 std::vector<SqlValue>& values) {
    // The values are collected in the order of their placeholders, with the Where value last.
    // Setting coin to 5 and name to a where id is 1 gives SET "coin" = ? , "name" = ? WHERE "id" =
    // ? and the values 5, a, 1. After a refusal `sql` and `values` may be half filled and must not
    // be used.
    if (!CheckTableName()) return 1;
    if (Set.empty()) return Fail("table '" + TableName + "': an update needs columns to set");
    sql = "UPDATE " + QuoteSqlIdentifier(TableName) + " SET ";
    values.clear();
    values.reserve(Set.size() + 1);
    for (size_t i = 0; i < Set.size(); ++i) {
        if (!IsValidSqlIdentifier(Set[i].Column)) {
            return Fail("table '" + TableName + "': column '" + Set[i].Column +
                        "' is not a plain identifier; refused");
        }
        sql += (i > 0 ? " , " : "") + QuoteSqlIdentifier(Set[i].Column) + " = ?";
        values.push_back(Set[i].Value);
    }
    if (Where) {
        if (!IsValidSqlIdentifier(Where->Column)) {
            return Fail("table '" + TableName + "': column '" + Where->Column +
                        "' is not a plain identifier; refused");
        }
        sql += " WHERE " + QuoteSqlIdentifier(Where->Column) + " = ?";
        values.push_back(Where->Value);
    }
    sql += ";";
    return 0;
}

// Runs one statement in its own connection and transaction. Success means that it ran, not that it
// changed something: an update that matches no row also returns 0.
int AbstructDAO::RunWriteStatement(const std::string& sql, const std::vector<SqlValue>& values) {
    if (SQLiteOpen() != SQLITE_OK) return 1;
    if (TransactionStart() != SQLITE_OK) {
        Close();
        return 1;
    }
    sqlite3_stmt* statement = nullptr;
    if (Prepare(sql, statement) != SQLITE_OK) return 1;
    if (!BindValues(statement, values)) {
        // BindValues has already recorded the error but freed nothing; the rollback finalizes the
        // statement and closes the connection.
        TransactionRollBack(statement);
        return 1;
    }
    const int step = sqlite3_step(statement);
    if (!StepSucceeded(step)) {
        FailSqlite("cannot write table '" + TableName + "'");
        TransactionRollBack(statement);
        return 1;
    }
    if (TransactionCommit(statement) != SQLITE_OK) return 1;
    sqlite3_finalize(statement);
    Close();
    Succeed();
    return 0;
}

// ---- steps of the writes ---------------------------------------------------------------------

int AbstructDAO::TransactionStart() {
    // A plain BEGIN takes no lock yet; SQLite takes the write lock at the first write, so a lock
    // conflict can still appear at a later step.
    const int code = sqlite3_exec(DatabasePtr, "BEGIN;", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) FailSqlite("cannot begin a transaction", code);
    return code;
}

// On success the statement and the connection stay with the caller. On failure both are gone, so
// the caller must not finalize the statement again.
int AbstructDAO::TransactionCommit(sqlite3_stmt* StmHandle) {
    const int code = sqlite3_exec(DatabasePtr, "COMMIT;", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return code;
    FailSqlite("cannot commit to table '" + TableName + "'", code);
    TransactionRollBack(StmHandle);
    return code;
}

// Finalizes the statement, which may be null, before closing, as Close needs. It leaves lastError_
// alone, so the message of the original failure survives a ROLLBACK that fails too.
int AbstructDAO::TransactionRollBack(sqlite3_stmt* StmHandle) {
    const int code = sqlite3_exec(DatabasePtr, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_finalize(StmHandle);
    Close();
    return code;
}

int AbstructDAO::ParameterBinding(sqlite3_stmt* StmHandle, const StringList& ColumnAttributeList,
                                  const FieldData& FieldDataList) {
    // Steps the prepared insert once per row. The lists must have passed CheckInsertLists. On
    // success the statement is left for the caller to finalize; on failure it is finalized, the
    // transaction rolled back and the connection closed.
    const size_t rows = FieldDataList.empty() ? 0 : FieldDataList[0].size();
    std::vector<BindKind> kinds;
    kinds.reserve(FieldDataList.size());
    for (size_t j = 0; j < FieldDataList.size(); ++j) {
        // The kinds are worked out once per column rather than per value. A column without an
        // attribute is written as NULL.
        kinds.push_back(j < ColumnAttributeList.size() ? BindKindOf(ColumnAttributeList[j]) : BindKind::Null);
    }
    for (size_t r = 0; r < rows; ++r) {
        for (size_t j = 0; j < FieldDataList.size(); ++j) {
            // The same row index is used across the column lists, which turns data held by column
            // into rows.
            const char* problem = BindByAttribute(StmHandle, static_cast<int>(j) + 1, kinds[j], FieldDataList[j][r]);
            if (problem) {
                Fail("table '" + TableName + "': row " + std::to_string(r) + ", column " +
                     std::to_string(j) + " " + problem);
                TransactionRollBack(StmHandle);
                return 1;
            }
        }
        const int step = sqlite3_step(StmHandle);
        if (!StepSucceeded(step)) {
            FailSqlite("table '" + TableName + "': cannot write row " + std::to_string(r));
            TransactionRollBack(StmHandle);
            return 1;
        }
        // A statement must be reset before it takes new values. Resetting keeps the old bindings,
        // so they are cleared as well and no parameter still points to the text of the previous
        // row.
        if (sqlite3_reset(StmHandle) != SQLITE_OK || sqlite3_clear_bindings(StmHandle) != SQLITE_OK) {
            FailSqlite("table '" + TableName + "': cannot reuse the insert statement");
            TransactionRollBack(StmHandle);
            return 1;
        }
    }
    return 0;
}

int AbstructDAO::CreateDataTable(sqlite3_stmt* StmHandle, DataTable& Table) {
    // Appends to the table it is given, so pass an empty one. The statement must be prepared but
    // not yet stepped, and the caller finalizes it and closes the connection in both outcomes.
    const int columns = sqlite3_column_count(StmHandle);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(StmHandle, i);
        Table.Columns.push_back(name ? name : "");
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(StmHandle)) == SQLITE_ROW) {
        std::vector<DataValue> values;
        values.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) values.push_back(ReadColumn(StmHandle, i));
        Table.AddRow(std::move(values));
    }
    if (step == SQLITE_DONE) return 0;
    FailSqlite("reading table '" + TableName + "' stopped on an error");
    // The rows read before the error are dropped, so that a partial table cannot be taken for a
    // complete one.
    Table = DataTable{};
    return 1;
}

}  // namespace quill
