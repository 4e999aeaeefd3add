#include <gtest/gtest.h>

#include "platform/assets/AssetRegistry.h"
#include "platform/physics/LayerSettings.h"

namespace quill {
namespace {

TEST(LayerSettings, TheBuiltInTableNamesTheGamesLayers) {
    const LayerSettings& layers = LayerSettings::Default();
    for (const char* name : {"Default", "Player", "Npc", "Jumping", "CreativePlayer", "EscapeTrigger", "ChaseTrigger"})
        EXPECT_GE(layers.NameToLayer(name), 0) << name;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.LayerToName(0), "Default");
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    EXPECT_EQ(layers.LayerToName(40), "");

    const auto collide = [&](const char* a, const char* b) {
        return layers.Collides(layers.NameToLayer(a), layers.NameToLayer(b));
    };
    EXPECT_TRUE(collide("EscapeTrigger", "ChaseTrigger"));
    EXPECT_TRUE(collide("ChaseTrigger", "EscapeTrigger"));
    EXPECT_TRUE(collide("Player", "Default"));
    EXPECT_TRUE(collide("Jumping", "Default"));
    EXPECT_TRUE(collide("Npc", "CreativePlayer"));
    EXPECT_FALSE(collide("Player", "Npc"));
    EXPECT_FALSE(collide("EscapeTrigger", "Default"));
    EXPECT_FALSE(collide("ChaseTrigger", "ChaseTrigger"));
}

TEST(LayerSettings, TheShippedFileHoldsTheBuiltInTable) {
    EXPECT_EQ(LayerSettings::Load(QR_SOURCE_DIR "/assets/physics/layers.json"), LayerSettings::Default());
    AssetRegistry registry(QR_SOURCE_DIR "/assets");
    EXPECT_EQ(LayerSettings::LoadAsset(registry), LayerSettings::Default());
    EXPECT_THROW(LayerSettings::LoadAsset(registry, "physics/nothing"), LayerSettingsError);
}

TEST(LayerSettings, StarStandsForEveryLayerAndPairsGoBothWays) {
    const LayerSettings layers = LayerSettings::FromJson(R"({
        "layers": [{"index": 0, "name": "Default"}, {"index": 3, "name": "Ghost"}, {"index": 7, "name": "Wall"}],
        "collide": [["Wall", "*"]] })");
    EXPECT_EQ(layers.CollisionMask(7), 0xffffffffu);
    EXPECT_TRUE(layers.Collides(20, 7));                      // unnamed layers are in "*" too
    EXPECT_FALSE(layers.Collides(0, 3));
    EXPECT_EQ(layers.CollisionMask(3), 1u << 7);
}

TEST(LayerSettings, BadTablesAreRefusedWithTheirFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"collide": []})", "missing the \"layers\" array"},
        {R"({"layers": [{"name": "A"}]})", "integer \"index\""},
        {R"({"layers": [{"index": 32, "name": "A"}]})", "outside 0-31"},
        {R"({"layers": [{"index": -1, "name": "A"}]})", "outside 0-31"},
        {R"({"layers": [{"index": 1}]})", "without a \"name\""},
        {R"({"layers": [{"index": 1, "name": ""}]})", "no usable name"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 1, "name": "B"}]})", "named twice"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 2, "name": "A"}]})", "used twice"},
        {R"({"layers": [{"index": 1, "name": "A"}], "collide": [["A", "B"]]})", "unknown layer \"B\""},
        {R"({"layers": [{"index": 1, "name": "A"}], "collide": [["A"]]})", "two layer names"},
        {R"({"layers": [{"index": 1, "name": "A"}], "collide": {"A": "A"}})", "array of name pairs"},
    };
    for (const Case& c : cases) {
        try {
            LayerSettings::FromJson(c.json, "test.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LayerSettingsError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("test.json: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << c.json << " -> " << what;
        }
    }
    EXPECT_THROW(LayerSettings::Load("/nonexistent/layers.json"), LayerSettingsError);
}

TEST(LayerSettings, UsingATableChangesWhatLayerMaskAnswers) {
    const LayerSettings saved = LayerSettings::Current();
    LayerSettings custom;
    custom.SetName(5, "Lava");
    LayerSettings::Use(custom);
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), 5);
    EXPECT_EQ(LayerMask::GetMask({"Lava", "Default"}), 1 << 5);
    LayerSettings::Use(saved);
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Player", "Npc"}),
              (1 << LayerMask::NameToLayer("Player")) | (1 << LayerMask::NameToLayer("Npc")));
}

}  // namespace
}  // namespace quill
