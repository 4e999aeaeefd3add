/*
 * Checks the table that names the 32 physics layers and says which pairs collide: its built-in
 * contents, its parsing from JSON, its refusal of bad input and its effect on LayerMask. Parsing
 * and loading return a result that holds either a table or an error. LayerMask answers from the
 * one table currently in use, so a test that swaps it has to put the old one back.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetRegistry.h"
#include "platform/physics/LayerSettings.h"

namespace quill {
namespace {

TEST(LayerSettings, TheBuiltInTableHoldsOnlyTheEnginesLayers) {
    const LayerSettings& layers = LayerSettings::Default();
    const char* const engine[] = {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};
    const int at[] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layers.NameToLayer(engine[i]), at[i]) << engine[i];
        EXPECT_TRUE(layers.Collides(0, at[i])) << engine[i];
    }
    // Index 3 lies between the engine's layers and is not checked here; from 6 upwards each name
    // must be empty.
    for (int layer = 6; layer < LayerSettings::kLayerCount; ++layer) EXPECT_EQ(layers.LayerToName(layer), "") << layer;
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    // An index beyond the last layer gives an empty name, just as an unnamed layer does.
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_FALSE(layers.Collides(1, 2));
}

TEST(LayerSettings, ARegistryPathWithoutATableIsAnError) {
    AssetRegistry registry(QR_SOURCE_DIR "/assets");
    EXPECT_FALSE(LayerSettings::LoadAsset(registry, "physics/nothing").ok());
}

TEST(LayerSettings, StarStandsForEveryLayerAndPairsGoBothWays) {
    const LayerSettings layers = *LayerSettings::FromJson(R"({
        "layers": [{"index": 0, "name": "Default"}, {"index": 3, "name": "Ghost"}, {"index": 7, "name": "Wall"}],
        "collide": [["Wall", "*"]] })").value;
    // The star sets all 32 bits, including the layer's own bit 7, so Wall also collides with
    // itself.
    EXPECT_EQ(layers.CollisionMask(7), 0xffffffffu);
    EXPECT_TRUE(layers.Collides(20, 7));                      // unnamed layers are in "*" too
    EXPECT_FALSE(layers.Collides(0, 3));
    // Ghost appears in no pair of its own; its single bit, 1 << 7 = 128, comes from the mirrored
    // side of Wall's star.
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
        const LayerSettingsRead read = LayerSettings::FromJson(c.json, "test.json");
        ASSERT_FALSE(read.ok()) << "accepted: " << c.json;
        // The source name passed to FromJson must prefix the message, so that a fault can be
        // traced to its table.
        EXPECT_NE(read.error.find("test.json: "), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.json << " -> " << read.error;
    }
    EXPECT_FALSE(LayerSettings::Load("/nonexistent/layers.json").ok());
}

TEST(LayerSettings, UsingATableChangesWhatLayerMaskAnswers) {
    // This is a copy, so it keeps the old table while another is in use.
    const LayerSettings saved = LayerSettings::Current();
    LayerSettings custom;
    custom.SetName(5, "Lava");
    LayerSettings::Use(custom);
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), 5);
    // The custom table never names layer 0, so "Default" is unknown and adds no bit: the mask is
    // 32, not 33.
    EXPECT_EQ(LayerMask::GetMask({"Lava", "Default"}), 1 << 5);
    LayerSettings::Use(saved);
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Player", "Npc"}),
              (1 << LayerMask::NameToLayer("Player")) | (1 << LayerMask::NameToLayer("Npc")));
}

}  // namespace
}  // namespace quill
