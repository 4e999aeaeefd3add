/*
 * Ties the key lists of the master lint to the game's source text. One test scans the sources with
 * a pattern per look-up function and collects the literal keys its list lacks; the other fixes the
 * size of three lists and rules out repeats in them. Adding a key to one of those three therefore
 * also means raising the number expected here.
 */
#include "master/lint/MasterKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace quill {
namespace {

namespace fs = std::filesystem;

bool Lists(std::span<const std::string_view> keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Every literal key the game's sources look up must be one the master lint checks for; a key
// read by new code and missing from the lists would otherwise ship unchecked.
TEST(MasterKeys, NameEveryLiteralKeyTheGameReads) {
    struct Reader {
        std::regex pattern;
        std::span<const std::string_view> keys;
        const char* list;
    };
    // Each capture group is one key, so PlayerSideParam(side, "a", "b") yields both "a" and "b".
    // Only keys written as literals inside the call are seen, not those passed in variables.
    const Reader readers[] = {
        {std::regex(R"((?:\bGetParam|\bParam)\(\s*"(\w+)\")"), MasterKeys::ParameterKeys(), "ParameterKeys"},
        {std::regex(R"(\bPlayerSideParam\([^,()]+,\s*"(\w+)\",\s*"(\w+)\")"), MasterKeys::ParameterKeys(), "ParameterKeys"},
        {std::regex(R"(\bGetWord\(\s*"(\w+)\")"), MasterKeys::WordKeys(), "WordKeys"},
        {std::regex(R"(\bIsDuringABTest\(\s*"(\w+)\")"), MasterKeys::ABTestKeywords(), "ABTestKeywords"},
        {std::regex(R"(\bGetSdkId\(\s*"(\w+)\")"), MasterKeys::SdkIdKeywords(), "SdkIdKeywords"},
    };
    size_t found = 0;
    std::set<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QR_SOURCE_DIR) / "src")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        // Leaves out files directly in a folder named "lint", so strings there do not count as
        // look-ups by the game.
        if (path.parent_path().filename() == "lint") continue;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // Has to be a named string that lives through the loops, because the regex iterators point
        // into it.
        const std::string source = text.str();
        for (const Reader& reader : readers) {
            for (auto it = std::sregex_iterator(source.begin(), source.end(), reader.pattern); it != std::sregex_iterator(); ++it) {
                // Group 0 is the whole match; the keys start at 1.
                for (size_t group = 1; group < it->size(); ++group) {
                    if (!(*it)[group].matched) continue;
                    ++found;
                    const std::string key = (*it)[group].str();
                    if (!Lists(reader.keys, key)) missing.insert(std::string(reader.list) + ": " + key + " (" + path.filename().string() + ")");
                }
            }
        }
    }
    // If the patterns stopped matching, `missing` would be empty and the next check would pass
    // without having compared a single key.
    EXPECT_GT(found, 10u) << "the scan finds the game's look-ups";
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(MasterKeys, HoldTheFullSetOnce) {
    const auto once = [](std::span<const std::string_view> keys) {
        // A set drops repeats, so the sizes agree only when every key occurs once.
        return std::set<std::string_view>(keys.begin(), keys.end()).size() == keys.size();
    };
    EXPECT_EQ(MasterKeys::ParameterKeys().size(), 113u);
    EXPECT_EQ(MasterKeys::WordKeys().size(), 23u);
    EXPECT_EQ(MasterKeys::ABTestKeywords().size(), 15u);
    EXPECT_TRUE(once(MasterKeys::ParameterKeys()));
    EXPECT_TRUE(once(MasterKeys::WordKeys()));
    EXPECT_TRUE(once(MasterKeys::ABTestKeywords()));
    EXPECT_TRUE(MasterKeys::IsColourWord("player_name_color_code"));
    EXPECT_TRUE(MasterKeys::IsColourWord("stage_progress_now_stage_text_color"));
    EXPECT_FALSE(MasterKeys::IsColourWord("escape_desc"));
}

}  // namespace
}  // namespace quill
