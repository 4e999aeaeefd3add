/*
 * Loads the layer table from the source tree's assets and pins the names, numbers and collision
 * pairs the game expects of it. A second test installs the table and checks that the current
 * settings equal a fresh load.
 */
#include <gtest/gtest.h>

#include "common/GameLayers.h"
#include "platform/assets/AssetRegistry.h"

namespace quill {
namespace {

TEST(GameLayers, TheShippedTableNamesTheGamesLayers) {
    AssetRegistry registry(QR_SOURCE_DIR "/assets");
    const LayerSettings layers = *GameLayers::Load(registry).value;
    for (const char* name : {"Default", "Player", "Npc", "Jumping", "CreativePlayer", "EscapeTrigger", "ChaseTrigger", "WallFade",
                             "CoinMagnet", "Item"})
        EXPECT_GE(layers.NameToLayer(name), 0) << name;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.LayerToName(0), "Default");
    // An unknown name gives -1 and a number without a name gives an empty text, which is why the
    // checks above accept any number from 0 up.
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    EXPECT_EQ(layers.LayerToName(40), "");

    // Looks both layers up by name, so the pairs below hold even if the table is renumbered.
    const auto collide = [&](const char* a, const char* b) {
        return layers.Collides(layers.NameToLayer(a), layers.NameToLayer(b));
    };
    // The pair is asked in both orders because the answer must not depend on which layer comes
    // first.
    EXPECT_TRUE(collide("EscapeTrigger", "ChaseTrigger"));
    EXPECT_TRUE(collide("ChaseTrigger", "EscapeTrigger"));
    EXPECT_TRUE(collide("Player", "Default"));
    EXPECT_TRUE(collide("Jumping", "Default"));
    EXPECT_TRUE(collide("Npc", "CreativePlayer"));
    EXPECT_FALSE(collide("Player", "Npc"));
    EXPECT_FALSE(collide("EscapeTrigger", "Default"));
    EXPECT_FALSE(collide("ChaseTrigger", "ChaseTrigger"));
    // The fade volume meets the course, the coin magnet the items; neither meets a character or
    // the other. The items meet the characters.
    EXPECT_TRUE(collide("WallFade", "Default"));
    EXPECT_TRUE(collide("CoinMagnet", "Item"));
    for (const char* volume : {"WallFade", "CoinMagnet"}) {
        // The list holds the two volumes themselves, so the loop also covers each volume against
        // its own kind and the pair in both orders.
        for (const char* other : {"Player", "Npc", "Jumping", "CreativePlayer", "WallFade", "CoinMagnet"})
            EXPECT_FALSE(collide(volume, other)) << volume << " / " << other;
    }
    EXPECT_FALSE(collide("WallFade", "Item"));
    EXPECT_FALSE(collide("CoinMagnet", "Default"));
    for (const char* character : {"Player", "Npc", "Jumping", "CreativePlayer"}) EXPECT_TRUE(collide("Item", character));
}

TEST(GameLayers, InstallingMakesTheShippedTableCurrent) {
    AssetRegistry registry(QR_SOURCE_DIR "/assets");
    ASSERT_TRUE(GameLayers::Install(registry).ok());
    EXPECT_EQ(LayerSettings::Current(), *GameLayers::Load(registry).value);
    // This lookup is given no table, unlike the ones on a loaded copy.
    EXPECT_GE(LayerMask::NameToLayer("EscapeTrigger"), 0);
}

}  // namespace
}  // namespace quill
