/*
 * Turns the text of a table file into the JSON array that the master document carries, or into an
 * error that names the place of the fault. SplitLines and SplitCells take the text apart, and
 * TableReader checks the two header lines and then each row against them. The header has to be
 * read first, because its names and attributes decide how many cells a row needs and which JSON
 * type each becomes. Reading stops at the first fault.
 */
#include "master/MasterTableFile.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "master/MasterColumnRules.h"

namespace quill {
namespace {

using Json = nlohmann::ordered_json;

// The number is stored because empty lines are dropped, so the position in the list does not give
// the line in the file.
struct Line {
    size_t number;  // 1-based line number in the file
    std::string text;
};

// The file's non-empty lines, without a leading byte-order mark or trailing carriage returns.
std::vector<Line> SplitLines(std::string text) {
    // A byte-order mark left in place would become part of the first column name.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<Line> lines;
    size_t number = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Counted before empty lines are dropped: for "id", an empty line and "5", the lines kept
        // are numbers 1 and 3.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back({number, line});
    }
    return lines;
}

// Splits at tabs and resolves the escapes \t \n \r and \\; nothing for another escape.
std::optional<std::vector<std::string>> SplitCells(const std::string& line, std::string& why) {
    // Starting with one cell makes n tabs give n + 1 cells, so two tabs in a row, or a tab at the
    // end, stand for an empty value.
    std::vector<std::string> cells(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            cells.emplace_back();
            continue;
        }
        if (c != '\\') {
            cells.back().push_back(c);
            continue;
        }
        // A backslash at the end of the line has no next character; the zero used instead matches
        // no escape, so the line is refused.
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        const char* resolved = next == 't' ? "\t" : next == 'n' ? "\n" : next == 'r' ? "\r" : next == '\\' ? "\\" : nullptr;
        if (!resolved) {
            why = "unknown escape \"\\" + std::string(next ? 1 : 0, next) + "\" (use \\t, \\n, \\r or \\\\)";
            return std::nullopt;
        }
        cells.back() += resolved;
        // Steps over the escape letter, so that it is not read again. In \\t the first two
        // characters make one backslash and the t stays a plain letter.
        ++i;
    }
    return cells;
}

// Changes only the letters A to Z, whatever the locale.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The JSON value a checked cell becomes: integers and booleans for integer columns, numbers
// for real columns, strings for text columns.
Json CellValue(const std::string& attribute, const std::string& cell) {
    // Text is handled first, so the word "true" in a text column stays a string and does not
    // become a boolean.
    if (attribute == kAttributeText) return cell;
    if (attribute == kAttributeReal) {
        double value = 0;
        std::from_chars(cell.data(), cell.data() + cell.size(), value);
        return value;
    }
    const std::string lower = Lower(cell);
    if (lower == "true" || lower == "false") return lower == "true";
    // The outcome of from_chars is not looked at, here or for reals: ReadRow has to pass the cell
    // through ValueMismatch before it calls CellValue. Text that cannot be read would leave 0.
    int64_t value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return value;
}

// "True"/"False" in any letter case, as the integer columns of the file accept them.
std::string CanonicalBoolean(const std::string& cell) {
    // Used only for the check, so "TRUE" is tested as "True"; other cells come back unchanged.
    const std::string lower = Lower(cell);
    if (lower == "true") return "True";
    if (lower == "false") return "False";
    return cell;
}

// Reads one table. Read sets names_ and attributes_ through ReadHeader before it calls ReadRow,
// and the failing step leaves its message in error_ for Failure to hand out.
class TableReader {
public:
    TableReader(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {}

    MasterTableFileRead Read(const std::string& text) {
        if (!IsValidMasterIdentifier(name_)) return Error("the table name \"" + name_ + "\" is not allowed (letters, digits and _ only)");
        if (IsReservedTableName(name_)) return Error("the table name \"" + name_ + "\" is reserved");
        const std::vector<Line> lines = SplitLines(text);
        if (lines.size() < 2) return Error("needs a line of column names and a line of column attributes");
        if (!ReadHeader(lines[0], lines[1])) return Failure();
        MasterTableFile file;
        file.name = name_;
        // The first two elements are objects keyed by column name, like the rows after them: a
        // column id gives {"id":"id"} and then {"id":"INTEGER NOT NULL"}.
        file.table = Json::array({Object(names_), Object(attributes_)});
        for (size_t i = 2; i < lines.size(); ++i) {
            // Index 2 is the first data line, so i - 1 numbers the rows from 1.
            auto row = ReadRow(lines[i], i - 1);
            if (!row) return Failure();
            file.table.push_back(std::move(*row));
        }
        file.rows = lines.size() - 2;
        MasterTableFileRead read;
        read.value = std::move(file);
        return read;
    }

private:
    MasterTableFileRead Error(const std::string& what) {
        error_ = source_ + ": " + what;
        return Failure();
    }
    // Wraps the message already in error_, so Error, Fail or FailCell must have run before.
    MasterTableFileRead Failure() const {
        MasterTableFileRead read;
        read.error = error_;
        return read;
    }
    // Returns false so that ReadHeader can report and leave in one statement; ReadRow ignores the
    // result and returns an empty optional.
    bool Fail(const Line& line, const std::string& what) {
        error_ = source_ + ": line " + std::to_string(line.number) + ": " + what;
        return false;
    }
    // `row` counts from 1 and `column` from 0, which is why only the column gets one added in the
    // message.
    bool FailCell(const Line& line, size_t row, size_t column, const std::string& what) {
        error_ = source_ + ": line " + std::to_string(line.number) + " (row " + std::to_string(row) + "), column \"" +
                 names_[column] + "\" (" + std::to_string(column + 1) + "): " + what;
        return false;
    }

    // Needs one value for each name; ReadHeader has compared the two counts before Read calls
    // this.
    Json Object(const std::vector<std::string>& values) const {
        Json object = Json::object();
        for (size_t j = 0; j < names_.size(); ++j) object[names_[j]] = values[j];
        return object;
    }

    bool ReadHeader(const Line& nameLine, const Line& attributeLine) {
        std::string why;
        const auto names = SplitCells(nameLine.text, why);
        if (!names) return Fail(nameLine, why);
        const auto attributes = SplitCells(attributeLine.text, why);
        if (!attributes) return Fail(attributeLine, why);
        names_ = *names;
        attributes_ = *attributes;
        std::set<std::string> seen;
        int primaryKeys = 0;
        for (const std::string& name : names_) {
            if (!IsValidMasterIdentifier(name)) return Fail(nameLine, "column name \"" + name + "\" is not allowed (letters, digits and _ only)");
            // Names are compared in lower case, so "Id" and "id" count as the same column.
            if (!seen.insert(Lower(name)).second) return Fail(nameLine, "column \"" + name + "\" appears twice");
        }
        // Must come before the loop below, which uses one index for both lists.
        if (attributes_.size() != names_.size()) {
            return Fail(attributeLine, std::to_string(attributes_.size()) + " column attributes for " +
                                           std::to_string(names_.size()) + " columns");
        }
        for (size_t j = 0; j < names_.size(); ++j) {
            if (!IsKnownColumnAttribute(attributes_[j])) {
                return Fail(attributeLine, "column \"" + names_[j] + "\" has the unknown attribute \"" + attributes_[j] +
                                               "\" (use INTEGER PRIMARY KEY NOT NULL, INTEGER NOT NULL, REAL NOT NULL or TEXT NOT NULL)");
            }
            // The comparison adds 1 or 0. A table without a primary key is accepted, one with two
            // is not.
            primaryKeys += attributes_[j] == kAttributePrimaryKey;
        }
        if (primaryKeys > 1) return Fail(attributeLine, "more than one primary key column");
        return true;
    }

    // `row` serves only the messages. The cell count is checked before the loop, which reads one
    // cell for each column.
    std::optional<Json> ReadRow(const Line& line, size_t row) {
        std::string why;
        const auto cells = SplitCells(line.text, why);
        if (!cells) {
            Fail(line, why);
            return std::nullopt;
        }
        if (cells->size() != names_.size()) {
            Fail(line, "(row " + std::to_string(row) + ") has " + std::to_string(cells->size()) + " values for " +
                           std::to_string(names_.size()) + " columns");
            return std::nullopt;
        }
        Json object = Json::object();
        for (size_t j = 0; j < names_.size(); ++j) {
            const std::string& cell = (*cells)[j];
            // The check sees the canonical spelling of a boolean, while the message and the stored
            // value use the cell as it was written.
            const std::string mismatch = ValueMismatch(attributes_[j], CanonicalBoolean(cell));
            if (!mismatch.empty()) {
                FailCell(line, row, j, "value \"" + cell + "\" " + mismatch + " (column attribute " + attributes_[j] + ")");
                return std::nullopt;
            }
            // Members are inserted in column order and the ordered type keeps it;
            // CreateFieldDataList later matches values to columns by position.
            object[names_[j]] = CellValue(attributes_[j], cell);
        }
        return object;
    }

    std::string name_;
    std::string source_;
    std::string error_;
    std::vector<std::string> names_;
    std::vector<std::string> attributes_;
};

}  // namespace

MasterTableFileRead ParseMasterTableFile(const std::string& name, const std::string& text, const std::string& source) {
    return TableReader(name, source).Read(text);
}

// The table name is the file name without its last extension: word.tsv gives "word". Binary mode
// leaves line ends as they are, and SplitLines removes the carriage returns.
MasterTableFileRead ReadMasterTableFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        MasterTableFileRead read;
        read.error = path.string() + ": cannot be read";
        return read;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseMasterTableFile(path.stem().string(), text.str(), path.string());
}

}  // namespace quill
