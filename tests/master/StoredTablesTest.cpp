// Right after a store, the master lists are taken from the tables just stored rather than read
// back from the file: they must be exactly what reading the file back returns, value by value,
// kind by kind and row by row.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "master/BaseDaoMasterTableStore.h"
#include "master/MasterPack.h"
#include "master/MasterTableFile.h"
#include "master/MasterTableLists.h"
#include "storage/SqlIdentifier.h"
#include "storage/StorageTestSupport.h"

namespace quill {
namespace {

using StoredTablesTest = test::StorageTest;

std::vector<MasterTableLists> DefaultTables() {
    std::vector<MasterTableFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QR_SOURCE_DIR) / "content/master")) {
        MasterTableFileRead read = ReadMasterTableFile(entry.path());
        if (read.value) files.push_back(std::move(*read.value));
    }
    const JsonNode gameMaster = JsonNode::Parse(MasterDocumentText(files))["gameMaster"];
    std::vector<MasterTableLists> tables;
    for (const MasterTableFile& file : files) tables.push_back(*BuildMasterTable(file.name, gameMaster));
    return tables;
}

MasterTableLists Table(std::string name, std::vector<std::string> names, std::vector<std::string> attributes,
                       std::vector<std::vector<std::string>> columns) {
    MasterTableLists lists;
    lists.TableName = std::move(name);
    lists.MasterColumnNameList = std::move(names);
    lists.MasterColumnAttributeList = std::move(attributes);
    lists.MasterFieldDataList = std::move(columns);
    return lists;
}

// Equal values of the same kind; reals to the bit (a negative zero is not a zero).
bool Same(const DataValue& a, const DataValue& b) {
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return (*x == y && std::signbit(*x) == std::signbit(y)) || (std::isnan(*x) && std::isnan(y));
    }
    return a == b;
}

void ExpectSameTable(const DataTable& expected, const DataTable& actual, const std::string& name) {
    ASSERT_EQ(expected.Columns, actual.Columns) << name;
    ASSERT_EQ(expected.Rows.size(), actual.Rows.size()) << name;
    for (size_t r = 0; r < expected.Rows.size(); ++r) {
        for (const std::string& column : expected.Columns) {
            EXPECT_TRUE(Same(expected[r][column], actual[r][column]))
                << name << " row " << r << " column " << column << ": " << DataValueText(expected[r][column])
                << " read back, " << DataValueText(actual[r][column]) << " kept";
        }
    }
}

TEST_F(StoredTablesTest, TheTablesJustStoredAreWhatReadingTheFileBackReturns) {
    std::vector<MasterTableLists> tables = DefaultTables();
    const std::string pk = std::string(kAttributePrimaryKey);
    tables.push_back(Table("edges", {"id", "count", "rate", "name"}, {pk, "INTEGER NOT NULL", "REAL NOT NULL", "TEXT NOT NULL"},
                           {{"5", "2", "5", "-3", "7"},
                            {"True", "False", "-7", "2147483647", "0"},
                            {"0.1", "-0", "1E+20", "3", "-2.5"},
                            {"caf\xC3\xA9", "", "a'b", std::string("x\0y", 3), "5"}}));
    tables.push_back(Table("plain", {"a", "b"}, {"INTEGER NOT NULL", "TEXT NOT NULL"}, {{"2", "1", "2"}, {"z", "y", "z"}}));
    tables.push_back(Table("empty", {"id", "title"}, {pk, "TEXT NOT NULL"}, {{}, {}}));
    BaseDaoMasterTableStore store;
    ASSERT_EQ(store.ReplaceTables(tables), 0) << store.LastError();

    std::vector<std::string> names{"absent"};
    for (const MasterTableLists& t : tables) names.push_back(t.TableName);
    const std::vector<DataTable> kept = store.GetAllTables(names);
    const std::vector<DataTable> readBack = BaseDaoMasterTableStore().GetAllTables(names);
    ASSERT_EQ(kept.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) ExpectSameTable(readBack[i], kept[i], names[i]);
    // The second read is the file's: what was kept is handed out once.
    const std::vector<DataTable> again = store.GetAllTables({"edges"});
    ExpectSameTable(readBack[names.size() - 3], again[0], "edges read again");
    EXPECT_EQ(readBack[names.size() - 3].Rows.size(), 4u);  // the first row of id 5 was replaced
}

}  // namespace
}  // namespace quill
