// JSON from outside - master documents, asset files, server replies - is refused past its
// nesting bound while it is read: a text a million levels deep costs no more memory than a
// shallow one, and nothing of its tree is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/AllocationCounter.h"
#include "master/JsonNode.h"
#include "master/ServerTimeReply.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/BoundedJson.h"
#include "support/TempDir.h"

namespace quill {
namespace {

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Runs `read` on a document `depth` levels deep; true when it was accepted. `bytes` gets what
// the reading allocated.
template <class Read>
bool Reads(size_t depth, size_t& bytes, Read read) {
    const std::string text = Nested(depth);
    const size_t before = test::AllocatedBytes();
    const bool accepted = read(text);
    bytes = test::AllocatedBytes() - before;
    return accepted;
}

TEST(JsonBounds, DeepNestingIsRefusedWhileReadingInFixedMemory) {
    const testing::TempDir dir;
    const auto masterDocument = [](const std::string& text) {
        try {
            JsonNode::Parse(text);
            return true;
        } catch (const JsonNode::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 16 levels"), std::string::npos) << e.what();
            return false;
        }
    };
    const auto asset = [&dir](const std::string& text) {
        std::ofstream(dir / "deep.json") << text;
        AssetRegistry registry(dir.Path());
        const bool exists = registry.LoadTemplate("deep") != nullptr;
        return exists || registry.LastError().find("nested deeper") == std::string::npos;
    };
    const auto reply = [](const std::string& text) {
        const ServerTimeParse parse = ParseServerTimeReply(text, std::string(64, '0'), std::string(32, '0'));
        return parse.error.find("not a JSON object") == std::string::npos;  // refused as no object
    };
    struct Case {
        const char* reader;
        std::function<bool(const std::string&)> read;
    };
    const Case cases[] = {{"master document", masterDocument}, {"asset file", asset}, {"server reply", reply}};
    for (const Case& c : cases) {
        size_t shallow = 0, deep = 0, deepest = 0;
        if (std::string(c.reader) == "master document") EXPECT_TRUE(Reads(2, shallow, c.read)) << c.reader;
        else Reads(2, shallow, c.read);
        EXPECT_FALSE(Reads(10'000, deep, c.read)) << c.reader;
        EXPECT_FALSE(Reads(1'000'000, deepest, c.read)) << c.reader;
        // Past the text itself (an asset file is read whole), the cost does not grow with the
        // depth: the bound stops ten thousand levels and a million at the same level.
        const size_t growth = Nested(1'000'000).size() - Nested(10'000).size();
        EXPECT_LT(deepest, Nested(1'000'000).size() + (1u << 20)) << c.reader;
        EXPECT_LT(deepest, deep + growth + (64u << 10)) << c.reader << ": " << deep << " -> " << deepest;
    }
}

TEST(JsonBounds, TheCountOfValuesIsBoundedToo) {
    const JsonBounds bounds{8, 100};
    std::string list = "[";
    for (int i = 0; i < 101; ++i) list += (i ? ",1" : "1");
    list += "]";
    const auto many = ParseBoundedJson<nlohmann::json>(list, bounds);
    EXPECT_FALSE(many.ok());
    EXPECT_NE(many.error.find("more than 100 values"), std::string::npos) << many.error;
    EXPECT_TRUE(ParseBoundedJson<nlohmann::json>("[1,2,[3,{\"a\":4}]]", bounds).ok());
    EXPECT_FALSE(ParseBoundedJson<nlohmann::json>("[1,", bounds).ok());
}

}  // namespace
}  // namespace quill
