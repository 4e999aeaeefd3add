// The master document's reader: what the game takes from a text, value by value, and what it
// refuses. The table pins the texts the tables store for every kind of JSON number and string,
// and the document cases pin member order, a member written twice and the indexer failures.
#include "master/JsonNode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "master/MasterPack.h"
#include "master/MasterTableFile.h"
#include "master/MasterTableLists.h"

namespace quill {
namespace {

// Gives the text the tables would store for a node, or nothing for null, arrays and objects.
std::optional<std::string> Text(const JsonNode& node) { return MasterValueText(node.Value()); }

// The stored text of the one value of `json`, or the reason the text is refused.
std::string Read(const std::string& json) {
    try {
        // The value is wrapped in an array so that bare numbers and strings can be read as an
        // element of a document. It also means the case "1,]" is parsed as "[1,]]". The size_t
        // index selects the array indexer rather than the one that takes a member name.
        const JsonNode node = JsonNode::Parse("[" + json + "]")[size_t{0}];
        return Text(node).value_or("<no text>");
    } catch (const JsonNode::ParseError& e) {
        return std::string("refused: ") + e.what();
    }
}

TEST(JsonNode, ReadsEveryNumberAndStringAsBefore) {
    struct Case {
        const char* json;
        const char* read;  // the stored text; "refused" for a text that is no JSON
    };
    // Whole numbers keep all their digits as long as they fit 64 bits, signed or unsigned:
    // 18446744073709551615 stays exact, while one more becomes a double printed with 15
    // significant digits, 1.84467440737096E+19. The sign of zero survives only in a real, so "-0"
    // reads "0" but "-0.0" reads "-0". Underflow, as in 1.5e-400, gives 0 and not a refusal. A
    // pair of surrogate escapes joins into one four-byte UTF-8 character.
    const Case cases[] = {
        {"0", "0"}, {"-0", "0"}, {"12", "12"}, {"-3", "-3"},
        {"2147483648", "2147483648"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"-9223372036854775809", "-9.22337203685478E+18"},
        {"9223372036854775808", "9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "1.84467440737096E+19"},
        {"123456789012345678901234567890", "1.23456789012346E+29"},
        {"-0.0", "-0"}, {"2.5", "2.5"}, {"3.0", "3"}, {"1e2", "100"}, {"1E+2", "100"}, {"-1.5e-3", "-0.0015"},
        {"1e20", "1E+20"}, {"0.1", "0.1"}, {"1.5e-400", "0"},
        {"true", "True"}, {"false", "False"}, {"null", "<no text>"}, {"[]", "<no text>"}, {"{}", "<no text>"},
        {R"("a\"b\\c\/d\n\t\r\b\f")", "a\"b\\c/d\n\t\r\b\f"},
        {R"("\u00e9\u3042")", "\xC3\xA9\xE3\x81\x82"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
        {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
        {R"("")", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.json), c.read) << c.json;
    // The length 3 is given explicitly, because a plain C string would end at the zero byte and
    // hide a value cut short there.
    EXPECT_EQ(Read(R"("a\u0000b")"), std::string("a\0b", 3));
    // These are forms that lenient readers often let through: leading zeros, bare decimal points,
    // a plus sign, NaN, single quotes, half of a surrogate pair, bytes that are not UTF-8 and a
    // raw line break inside a string.
    const char* refused[] = {"01", "1.", ".5", "+1", "1e", "NaN", "Infinity", "'a'", R"("\ud800")", R"("\udc00")",
                             R"("\ud800x")", R"("\x")", "\"\xFF\"", "\"a\nb\"", "1,]", "tru"};
    for (const char* json : refused) {
        // Only the start of the message is fixed; the detail after it may vary.
        EXPECT_EQ(Read(json).rfind("refused: not valid JSON", 0), 0u) << json << ": " << Read(json);
    }
}

TEST(JsonNode, KeepsMemberOrderAndTheLastValueOfAMemberWrittenTwice) {
    const JsonNode root = JsonNode::Parse(R"({"z":1,"a":{"y":2,"b":3,"y":4},"m":[5,6]})");
    std::vector<std::string> names;
    for (const auto& [name, value] : root.Members()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "m"}));
    const JsonNode twice = root["a"];
    EXPECT_EQ(twice.Count(), 2u);
    std::vector<std::string> members;
    for (const auto& [name, value] : twice.Members()) members.push_back(name + "=" + *Text(value));
    // The second "y" overwrites the value but keeps the place of the first, so the member comes
    // before "b" with the value 4, and the count is 2 rather than 3.
    EXPECT_EQ(members, (std::vector<std::string>{"y=4", "b=3"}));
    EXPECT_EQ(*Text(twice["y"]), "4");
    EXPECT_EQ(root["m"].Count(), 2u);
    EXPECT_EQ(*Text(root["m"][1]), "6");
    // An index past the end and an unknown member both give a "nothing" node, not an exception.
    EXPECT_TRUE(root["m"][2].IsNothing());
    EXPECT_TRUE(root["none"].IsNothing());
    // Asking a number for its count, or an array for its members, is harmless and gives zero or an
    // empty list.
    EXPECT_EQ(root["z"].Count(), 0u);
    EXPECT_EQ(JsonNode().Count(), 0u);
    EXPECT_TRUE(JsonNode::Parse("{}").Members().empty());
    EXPECT_TRUE(root["m"].Members().empty());
}

TEST(JsonNode, IndexersNameWhatTheNodeIs) {
    const JsonNode root = JsonNode::Parse(R"({"list":[1],"text":"a","flag":true,"none":null,"number":1.5})");
    // Returns the exception text so that each kind of node can be checked in one line; the
    // fallback text makes a missing exception show up as a mismatch.
    const auto member = [](const JsonNode& node) {
        try {
            node["x"];
            return std::string("no failure");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
    };
    const auto element = [](const JsonNode& node) {
        try {
            node[size_t{0}];
            return std::string("no failure");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(member(root["list"]), "Object is not IDictionary : array");
    EXPECT_EQ(member(root["text"]), "Object is not IDictionary : string");
    EXPECT_EQ(member(root["flag"]), "Object is not IDictionary : boolean");
    EXPECT_EQ(member(root["none"]), "Object is not IDictionary : null");
    EXPECT_EQ(member(root["number"]), "Object is not IDictionary : number");
    // A missing member reports "nothing" while a member written as null reports "null", so the
    // message tells the two apart. Looking up "absent" succeeds; it is the second lookup, on its
    // result, that throws.
    EXPECT_EQ(member(root["absent"]), "Object is not IDictionary : nothing");
    EXPECT_EQ(element(root), "Object is not IList : object");
    EXPECT_EQ(element(root["text"]), "Object is not IList : string");
    EXPECT_EQ(element(JsonNode()), "Object is not IList : nothing");
}

TEST(JsonNode, NestsSixteenLevelsAndNoDeeper) {
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The count is 1 because the outermost array holds a single element, whatever lies inside it.
    EXPECT_EQ(JsonNode::Parse(nested(16)).Count(), 1u);
    // Brackets inside strings, after escaped quotes and escaped backslashes, nest nothing.
    EXPECT_EQ(JsonNode::Parse(R"([[[[[[[[[[[[[[[{"a":"[[\"[[[\\[[["}]]]]]]]]]]]]]]])").Count(), 1u);
    // In the second text the member name ends in an escaped backslash, so the quote after it
    // really closes the name and the brackets that follow do count. A scanner that took that quote
    // as escaped would miss them and accept the text.
    const std::string deeper[] = {nested(17), R"([[[[[[[[[[[[[[[{"a\\":[["\"]"]]}]]]]]]]]]]]]]]])"};
    for (const std::string& text : deeper) {
        try {
            JsonNode::Parse(text);
            // Without this line a text that parses would let the test pass unnoticed.
            ADD_FAILURE() << text << " read";
        } catch (const JsonNode::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 16 levels"), std::string::npos) << e.what();
        }
    }
}

// Every table of the default master built from the fast reader and from the general one (a
// member written twice at the top sends the whole document there): the same lists.
TEST(JsonNode, BothReadersBuildTheSameTablesOfTheDefaultMaster) {
    std::vector<MasterTableFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QR_SOURCE_DIR) / "content/master")) {
        MasterTableFileRead read = ReadMasterTableFile(entry.path());
        // Entries that do not read as a table are skipped, so the size check below is what catches
        // a wrong folder or a reader that refuses everything.
        if (read.value) files.push_back(std::move(*read.value));
    }
    ASSERT_GT(files.size(), 10u);
    const std::string document = MasterDocumentText(files);
    // The next document is made by cutting off this first brace and writing a new one with the
    // doubled member, so the text has to start with it.
    ASSERT_EQ(document.front(), '{');
    const JsonNode fast = JsonNode::Parse(document)["gameMaster"];
    // The doubled "twice" sits beside "gameMaster" and leaves the tables themselves unchanged, so
    // any difference below comes from the reader.
    const JsonNode general = JsonNode::Parse("{\"twice\":1,\"twice\":2," + document.substr(1))["gameMaster"];
    for (const MasterTableFile& file : files) {
        const auto a = BuildMasterTable(file.name, fast);
        const auto b = BuildMasterTable(file.name, general);
        // Both results must exist before they are compared, since the lines below dereference
        // them.
        ASSERT_TRUE(a && b) << file.name;
        EXPECT_EQ(a->MasterColumnNameList, b->MasterColumnNameList) << file.name;
        EXPECT_EQ(a->MasterColumnAttributeList, b->MasterColumnAttributeList) << file.name;
        EXPECT_EQ(a->MasterFieldDataList, b->MasterFieldDataList) << file.name;
    }
}

}  // namespace
}  // namespace quill
