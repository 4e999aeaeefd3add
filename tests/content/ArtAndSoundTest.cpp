// Every sound and image the game names exists in the built-in resources and decodes: the
// sound effects and music loops of GlobalSoundName.h, the icons the screens load by name (one
// per gimmick of the master table, the coin, the key, ...), the nine-slice frames, the boxes
// and a thumbnail for every skin row of the master table.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/GlobalSoundName.h"
#include "master/MasterPack.h"
#include "platform/assets/AssetRegistry.h"

namespace quill {
namespace {

struct ArtAndSound : ::testing::Test {
    AssetRegistry registry{AssetRegistry::DefaultRoot()};

    // The rows of a master table of content/master.
    static std::vector<nlohmann::json> Rows(const std::string& table) {
        std::string error;
        const auto tables = ReadMasterFolder(std::filesystem::path(QR_SOURCE_DIR) / "content/master", {}, error);
        EXPECT_TRUE(tables.has_value()) << error;
        std::vector<nlohmann::json> rows;
        if (!tables) return rows;
        for (const MasterTableFile& t : *tables)
            if (t.name == table)
                for (size_t i = 2; i < t.table.size(); ++i) rows.push_back(t.table[i]);
        return rows;
    }

    // The sprite at `path` exists and its whole image decodes to the size it claims.
    void ExpectImage(const std::string& path) {
        const std::shared_ptr<Sprite> sprite = registry.LoadSprite(path);
        ASSERT_NE(sprite, nullptr) << path << ": " << registry.LastError();
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(registry.ReadImageFile(sprite->texture, bytes, error)) << path << ": " << error;
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << path << " does not decode";
        EXPECT_EQ(w, sprite->textureWidth) << path;
        EXPECT_EQ(h, sprite->textureHeight) << path;
        stbi_image_free(pixels);
    }
};

TEST_F(ArtAndSound, EverySoundEffectAndMusicLoopDecodes) {
    for (const char* name : AllSENames) {
        const auto clip = registry.LoadAudioClip(std::string("BuildIn/Sounds/SE/") + name);
        ASSERT_NE(clip, nullptr) << name << ": " << registry.LastError();
        EXPECT_GT(clip->Length(), 0.01f) << name;
        EXPECT_LT(clip->Length(), 3.0f) << name << " is a sound effect";
    }
    for (const char* name : AllBGMNames) {
        const auto clip = registry.LoadAudioClip(std::string("BuildIn/Sounds/BGM/") + name);
        ASSERT_NE(clip, nullptr) << name << ": " << registry.LastError();
        EXPECT_GT(clip->Length(), 8.0f) << name << " is a music loop";
        EXPECT_TRUE(clip->Streamed()) << name << " is streamed, not held decoded";
    }
}

TEST_F(ArtAndSound, EveryIconFrameAndBoxTheScreensNameDecodes) {
    std::vector<std::string> paths;
    for (const char* icon : {"Coin", "Key", "Lock", "Check", "Close", "Star", "Gift", "Settings", "Sound", "Music",
                             "Vibration", "Video", "Power", "Income", "Skin", "Home", "Retry", "Next", "Skip",
                             "Escape", "Chase"})
        paths.push_back(std::string("BuildIn/Sprites/Icons/") + icon);
    for (int skill = 0; skill < 6; ++skill) paths.push_back("BuildIn/Sprites/Icons/Skill_" + std::to_string(skill));
    const std::vector<nlohmann::json> gimmicks = Rows("parkour_gimmick");
    ASSERT_FALSE(gimmicks.empty());
    for (const nlohmann::json& row : gimmicks)
        paths.push_back("BuildIn/Sprites/Icons/Gimmick_" + row["gimmick_name"].get<std::string>());
    for (const char* frame : {"Button_Green", "Button_Blue", "Button_Orange", "Button_Red", "Button_Gray", "Popup_Frame",
                              "Popup_Header", "Panel", "Gauge_Back", "Gauge_Fill", "Cell_Frame", "Button_Round", "Badge",
                              "Roulette_Arrow"})
        paths.push_back(std::string("BuildIn/Sprites/UI/") + frame);
    for (const char* box : {"Box_Closed", "Box_Open", "Box_Gold"}) paths.push_back(std::string("BuildIn/Sprites/Box/") + box);
    for (const std::string& path : paths) ExpectImage(path);
    // A frame keeps its corners: it is sliced.
    const std::shared_ptr<Sprite> button = registry.LoadSprite("BuildIn/Sprites/UI/Button_Green");
    ASSERT_NE(button, nullptr);
    EXPECT_GT(button->borderLeft, 0);
    EXPECT_GT(button->borderTop, 0);
}

TEST_F(ArtAndSound, EverySkinOfTheMasterTableHasAThumbnail) {
    const std::vector<nlohmann::json> skins = Rows("skin");
    ASSERT_FALSE(skins.empty());
    for (const nlohmann::json& row : skins) ExpectImage("BuildIn/Sprites/Skin/" + row["name"].get<std::string>());
}

}  // namespace
}  // namespace quill
