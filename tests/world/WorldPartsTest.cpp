// The small parts of the stage world: warp ids, the blend-mode switch, the spawner's slot map,
// the item type names and the trail settings resource.

#include <gtest/gtest.h>

#include "common/VelResource.h"
#include "platform/assets/Material.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/TrailRenderer.h"
#include "world/BlendMode.h"
#include "world/CharacterSlotMap.h"
#include "world/CharacterTrailModifier.h"
#include "world/ItemType.h"
#include "world/items/WarpId.h"

namespace quill {
namespace {

// Parsing ignores letter case and dashes, while ToString always gives the lower-case dashed form.
// The two spellings therefore compare equal, and a change in the last digit alone makes the ids
// differ.
TEST(WarpId, ReadsThirtyTwoHexDigitsWithOrWithoutDashes) {
    const auto id = WarpId::Parse("3F2A9C4E-0B1D-4C6E-9A8F-5D7E6B1C2A30");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->ToString(), "3f2a9c4e-0b1d-4c6e-9a8f-5d7e6b1c2a30");
    EXPECT_EQ(WarpId::Parse("3f2a9c4e0b1d4c6e9a8f5d7e6b1c2a30"), id);
    EXPECT_NE(WarpId::Parse("3f2a9c4e0b1d4c6e9a8f5d7e6b1c2a31"), id);
    // In turn: nothing, too few digits, two digits too many, and the right length with a last
    // character that is not hex.
    for (const char* bad : {"", "3f2a", "3f2a9c4e0b1d4c6e9a8f5d7e6b1c2a30ff", "3f2a9c4e0b1d4c6e9a8f5d7e6b1c2a3g"})
        EXPECT_FALSE(WarpId::Parse(bad)) << bad;
}

TEST(BlendMode, EachModeWritesTheShaderPropertiesOfItsRow) {
    struct Case {
        BlendMode mode;
        const char* renderType;
        float src, dst, zWrite;
        const char* keywordOn;
        int queue;
    };
    // Fade and Transparent differ only in the source factor (5 against 1) and the keyword. Opaque
    // expects an empty RenderType tag and no keyword at all.
    const Case cases[] = {
        {BlendMode::Opaque, "", 1, 0, 1, nullptr, Material::kQueueFromShader},
        {BlendMode::Cutout, "TransparentCutout", 1, 0, 1, "_ALPHATEST_ON", 2450},
        {BlendMode::Fade, "Transparent", 5, 10, 0, "_ALPHABLEND_ON", 3000},
        {BlendMode::Transparent, "Transparent", 1, 10, 0, "_ALPHAPREMULTIPLY_ON", 3000},
    };
    for (const Case& c : cases) {
        Material material;
        // Fade leaves _ALPHABLEND_ON set, depth writing at 0 and the queue at 3000, so the Opaque
        // row passes only if the second call undoes all three.
        SetBlendMode(material, BlendMode::Fade);  // from another mode: every property follows
        SetBlendMode(material, c.mode);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(material.Float("_Mode"), static_cast<float>(mode));
        EXPECT_EQ(material.Tag("RenderType"), c.renderType) << mode;
        EXPECT_EQ(material.Float("_SrcBlend"), c.src) << mode;
        EXPECT_EQ(material.Float("_DstBlend"), c.dst) << mode;
        EXPECT_EQ(material.Float("_ZWrite"), c.zWrite) << mode;
        // At most one of the three keywords may be on. The null test has to come first, because
        // comparing a std::string with a null pointer is undefined.
        for (const char* keyword : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
            EXPECT_EQ(material.IsKeywordEnabled(keyword), c.keywordOn != nullptr && std::string(keyword) == c.keywordOn)
                << mode << " " << keyword;
        EXPECT_EQ(material.RawRenderQueue(), c.queue) << mode;

        // The RenderMaterial overload must agree with the same row. Its blend factors are compared
        // by number, so their values have to match those written to the shader properties.
        RenderMaterial drawn;
        SetBlendMode(drawn, c.mode);
        EXPECT_EQ(static_cast<float>(drawn.srcBlend), c.src) << mode;
        EXPECT_EQ(static_cast<float>(drawn.dstBlend), c.dst) << mode;
        EXPECT_EQ(drawn.zWrite, c.zWrite == 1) << mode;
    }
}

// Entries come out in slot order, not in order of arrival. Removing 1 frees the first slot, 9
// fills it and 4 goes to the end, which gives 9, 2, 3, 4.
TEST(CharacterSlotMap, AnEntryAddedAfterARemovalTakesTheFreedSlot) {
    CharacterSlotMap map;
    for (int npcId : {1, 2, 3}) map.Add(nullptr, npcId);
    const auto removed = map.RemoveFirst();
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->npcId, 1);
    EXPECT_EQ(map.Count(), 2);
    map.Add(nullptr, 9);
    map.Add(nullptr, 4);
    std::vector<int> order;
    for (const auto& entry : map.Entries()) order.push_back(entry.npcId);
    EXPECT_EQ(order, (std::vector<int>{9, 2, 3, 4}));
    // First follows the slots too: it gives the late 9, not the older 2.
    EXPECT_EQ(map.First()->npcId, 9);
    CharacterSlotMap empty;
    EXPECT_FALSE(empty.RemoveFirst());
    EXPECT_TRUE(empty.Empty());
}

TEST(ItemType, NamesAreTheResourceAndGimmickNames) {
    // The round trip casts plain numbers, so it relies on the item types running from 0 to
    // ItemTypeCount - 1 without gaps.
    for (int i = 0; i < ItemTypeCount; ++i) {
        const auto type = static_cast<ItemType>(i);
        EXPECT_EQ(ItemTypeFromName(ItemTypeName(type)), type);
    }
    EXPECT_EQ(ItemTypeName(ItemType::Jump), "Jump");
    // The whole name must match; beginning with a known name such as "Jump" is not enough.
    EXPECT_FALSE(ItemTypeFromName("JumpPad"));
}

TEST(PlayerTrail, TheBuiltInSettingsResourceReads) {
    const auto data = VelResource::Load<DataAsset>(CharacterTrailModifier::ProfilePath);
    // An ASSERT, since the lines below dereference the resource.
    ASSERT_NE(data, nullptr);
    TrailSettings settings;
    std::string error;
    EXPECT_TRUE(ParseTrailSettings(data->Text(), settings, error)) << error;
    // The trail has to narrow from start to end.
    EXPECT_GT(settings.startWidth, settings.endWidth);
}

}  // namespace
}  // namespace quill
