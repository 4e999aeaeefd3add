/*
 * Checks that the registry finds assets by path under a root folder, turns them into the right
 * type and explains each refusal. Every test starts with a fresh temporary folder that SetUp fills
 * with one or more assets of each kind. Loads return a shared object, or null with the reason in
 * LastError, which is read straight after the load it belongs to. The later tests add files that
 * are broken or lie outside the root, and assets registered from code.
 */
#include "platform/assets/AssetRegistry.h"

#include <gtest/gtest.h>

#include "AssetFiles.h"
#include "platform/core/SceneObject.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

using test::WriteFile;

struct AssetRegistryTest : ::testing::Test {
    // Declared before the registry, whose initializer uses its path; members are built in this
    // order.
    test::TempFolder folder;
    AssetRegistry registry{folder.path()};

    // The registry already exists when these files are written, so it must look at the folder
    // later than in its constructor.
    void SetUp() override {
        WriteFile(folder / "BuildIn/Materials/Glass.json",
                  R"({"kind": "material", "color": "#FF000080", "renderQueue": 3000,
                      "floats": {"_Mode": 2, "_SrcBlend": 5, "_DstBlend": 10, "_ZWrite": 0},
                      "keywords": ["_ALPHABLEND_ON"], "tags": {"RenderType": "Transparent"},
                      "textures": {"_MainTex": "BuildIn/Textures/Glass"}})");
        test::WritePng(folder / "BuildIn/Textures/Atlas.png", 256, 128);
        WriteFile(folder / "BuildIn/Sprites/Star.json",
                  R"({"kind": "sprite", "texture": "BuildIn/Textures/Atlas", "rect": [64, 0, 64, 64],
                      "pivot": [0.5, 0], "pixelsPerUnit": 32, "border": [4, 4, 4, 4]})");
        // Four interleaved samples over two channels make two frames.
        test::WriteWav(folder / "BuildIn/SE/Beep.wav", {0, 16384, -32768, 32767}, 2, 8000);
        WriteFile(folder / "BuildIn/Data.bytes", "DBKey=abc");
        WriteFile(folder / "BuildIn/Notes/Song.json", R"([1, 2, 3])");
        WriteFile(folder / "BuildIn/Prefabs/Box.json", R"({"kind": "template", "root": {"name": "Box"}})");
    }
};

TEST_F(AssetRegistryTest, EachKindLoadsByItsPathAndOnlyAsItsOwnType) {
    struct Case {
        const char* path;
        const char* kind;
    };
    const Case cases[] = {
        {"BuildIn/Materials/Glass", "material"}, {"BuildIn/Textures/Atlas", "sprite"},
        {"BuildIn/Sprites/Star", "sprite"},      {"BuildIn/SE/Beep", "audio clip"},
        {"BuildIn/Data", "data"},                {"BuildIn/Notes/Song", "data"},
        {"BuildIn/Prefabs/Box", "template"},
    };
    // Tries all five loaders on each path, so every asset must load through its own and give null
    // through the other four. A bare PNG counts as a sprite, and JSON that is a plain list counts
    // as data.
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        EXPECT_EQ(registry.LoadMaterial(c.path) != nullptr, kind == "material") << c.path;
        EXPECT_EQ(registry.LoadSprite(c.path) != nullptr, kind == "sprite") << c.path;
        EXPECT_EQ(registry.LoadAudioClip(c.path) != nullptr, kind == "audio clip") << c.path;
        EXPECT_EQ(registry.LoadData(c.path) != nullptr, kind == "data") << c.path;
        EXPECT_EQ(registry.LoadTemplate(c.path) != nullptr, kind == "template") << c.path;
    }
    EXPECT_EQ(registry.LoadSprite("BuildIn/Materials/Glass"), nullptr);
    EXPECT_EQ(registry.LastError(), "\"BuildIn/Materials/Glass\" is a material, not a sprite");
    EXPECT_EQ(registry.LoadMaterial("BuildIn/Materials/Nothing"), nullptr);
    EXPECT_EQ(registry.LastError(), "no asset at \"BuildIn/Materials/Nothing\"");
    EXPECT_FALSE(registry.Exists("BuildIn/Materials"));  // a folder is not an asset
}

TEST_F(AssetRegistryTest, LoadedAssetsAreSharedAndKnowTheirPath) {
    const auto first = registry.LoadMaterial("BuildIn/Materials/Glass");
    // Compares pointers: the second load must return the very same object, not an equal one.
    EXPECT_EQ(first, registry.LoadMaterial("BuildIn/Materials/Glass"));
    EXPECT_EQ(first->Path(), "BuildIn/Materials/Glass");
    EXPECT_EQ(registry.LoadTemplate("BuildIn/Prefabs/Box"), registry.LoadTemplate("BuildIn/Prefabs/Box"));
    EXPECT_TRUE(registry.LoadTemplate("BuildIn/Prefabs/Box")->IsTemplate());
    EXPECT_EQ(registry.LoadData("BuildIn/Data")->Text(), "DBKey=abc");
    EXPECT_NE(registry.LoadData("BuildIn/Data.bytes"), nullptr);  // the full file name works too
}

TEST_F(AssetRegistryTest, MaterialsCarryColourAndBlendProperties) {
    const auto glass = registry.LoadMaterial("BuildIn/Materials/Glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->Name(), "Glass");
    // The last two hex digits are alpha: 0x80 is 128, so about 0.5.
    EXPECT_EQ(glass->GetColor(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(glass->SrcBlend(), 5);
    EXPECT_EQ(glass->DstBlend(), 10);
    EXPECT_FALSE(glass->ZWrite());
    EXPECT_TRUE(glass->AlphaBlend());
    EXPECT_FALSE(glass->AlphaTest());
    EXPECT_EQ(glass->Float("_Mode"), 2);
    EXPECT_EQ(glass->Tag("RenderType"), "Transparent");
    EXPECT_EQ(glass->RenderQueue(), 3000);
    EXPECT_TRUE(glass->IsTransparentPass());
    // No image was written at this path; the material keeps the name, and loading it does not
    // require the texture to be there.
    EXPECT_EQ(glass->Texture(), "BuildIn/Textures/Glass");

    // A runtime copy changes alone; a fresh material is an opaque white surface.
    auto copy = glass->Clone();
    // Loaded materials are shared, so code that changes one at run time needs a clone; otherwise
    // the change would reach each holder of the asset.
    copy->SetColor({0, 0, 1, 0.3f});
    copy->DisableKeyword("_ALPHABLEND_ON");
    EXPECT_EQ(glass->GetColor().r, 1);
    EXPECT_TRUE(glass->AlphaBlend());
    const Material plain;
    EXPECT_EQ(plain.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(plain.SrcBlend(), 1);
    EXPECT_EQ(plain.DstBlend(), 0);
    EXPECT_TRUE(plain.ZWrite());
    EXPECT_EQ(plain.RenderQueue(), Material::kGeometryQueue);
    EXPECT_FALSE(plain.IsTransparentPass());
}

TEST_F(AssetRegistryTest, SpritesAndClipsReadTheirFiles) {
    const auto star = registry.LoadSprite("BuildIn/Sprites/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->texture, "BuildIn/Textures/Atlas");
    EXPECT_EQ(star->textureWidth, 256);
    EXPECT_EQ(star->rect.x, 64);
    // Size is in world units: 64 pixels / 32 pixels per unit = 2.
    EXPECT_EQ(star->Size(), Vector2(2, 2));
    EXPECT_EQ(star->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(star->borderTop, 4);
    const auto atlas = registry.LoadSprite("BuildIn/Textures/Atlas");
    // Without a description of its own, an image becomes a sprite covering the whole picture.
    EXPECT_EQ(atlas->rect.width, 256);
    EXPECT_EQ(atlas->rect.height, 128);

    const auto beep = registry.LoadAudioClip("BuildIn/SE/Beep");
    ASSERT_NE(beep, nullptr) << registry.LastError();
    EXPECT_EQ(beep->Channels(), 2);
    EXPECT_EQ(beep->Frequency(), 8000);
    ASSERT_EQ(beep->Samples().size(), 4u);
    // Samples are scaled by 1/32768: 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_FLOAT_EQ(beep->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(beep->Samples()[2], -1.0f);
    // Length counts frames, not samples: 4 samples / 2 channels = 2 frames at 8000 a second.
    EXPECT_FLOAT_EQ(beep->Length(), 2.0f / 8000);
}

TEST_F(AssetRegistryTest, PathsThatLeaveTheFolderOrAreMalformedAreRefused) {
    // A real file beside the asset folder, so a null result means the path was refused and not
    // that nothing was there. The temporary folder's name is part of its name to keep it apart
    // from other files there.
    WriteFile(folder.path().parent_path() / (folder.path().filename().string() + "_outside.json"), "{}");
    const std::string sibling = "../" + folder.path().filename().string() + "_outside";
    // A link inside the folder that points to its parent: the path text looks harmless, so
    // checking for ".." is not enough and the resolved location has to be tested.
    std::filesystem::create_symlink(folder.path().parent_path(), folder / "BuildIn/up");
    for (const std::string& path :
         {sibling, std::string("/etc/passwd"), std::string("BuildIn//Data"), std::string("BuildIn/./Data"),
          std::string("BuildIn\\Data"), std::string(""), std::string("BuildIn/Data/"),
          "BuildIn/up/" + folder.path().filename().string() + "_outside"}) {
        EXPECT_EQ(registry.LoadData(path), nullptr) << path;
        EXPECT_FALSE(registry.LastError().empty()) << path;
    }
    // Loads the linked path again to read its own message, which must give leaving the folder as
    // the reason and not a missing file.
    registry.LoadData("BuildIn/up/" + folder.path().filename().string() + "_outside");
    EXPECT_NE(registry.LastError().find("leads out of the asset folder"), std::string::npos) << registry.LastError();
    // Lies beside the temporary folder, not in it, so it is removed by hand.
    std::filesystem::remove(folder.path().parent_path() / (folder.path().filename().string() + "_outside.json"));
}

TEST_F(AssetRegistryTest, BrokenFilesGiveNothingAndSayWhy) {
    struct Case {
        const char* path;
        const char* text;
        const char* says;
    };
    // Each text breaks one rule, and `says` is a fragment of the expected message. The rectangle,
    // for example, is 65 high in an image of 64, one pixel too many.
    const Case cases[] = {
        {"Bad/Syntax", "{\"kind\": \"material\",", "not valid JSON"},
        {"Bad/Kind", R"({"kind": "shader"})", "unknown kind \"shader\""},
        {"Bad/ColourType", R"({"kind": "material", "color": 7})", "expected a colour"},
        {"Bad/ColourName", R"({"kind": "material", "color": "#12345"})", "expected a colour"},
        {"Bad/Typo", R"({"kind": "material", "colour": "red"})", "unknown key \"colour\""},
        {"Bad/FloatType", R"({"kind": "material", "floats": {"_Mode": "fade"}})", "expected a number"},
        {"Bad/Queue", R"({"kind": "material", "renderQueue": 2.5})", "expected a whole number"},
        {"Bad/NoTexture", R"({"kind": "sprite"})", "must name a PNG image"},
        {"Bad/Rect", R"({"kind": "sprite", "texture": "Tex", "rect": [0, 0, 64, 65]})", "inside the 64x64 image"},
        {"Bad/Ppu", R"({"kind": "sprite", "texture": "Tex", "pixelsPerUnit": 0})", "above 0"},
        {"Bad/TemplateRoot", R"({"kind": "template"})", "needs a \"root\" object"},
    };
    // The Rect and Ppu cases use this image; it has to exist at this size so that their own fault
    // is the one reported.
    test::WritePng(folder / "Tex.png", 64, 64);
    WriteFile(folder / "Bad/Image.png", "not an image at all, really");
    // Carries the RIFF and WAVE tags but no usable chunk after them, so checking the tags alone
    // would let it through.
    WriteFile(folder / "Bad/Sound.wav", "RIFF....WAVEnope");
    for (const Case& c : cases) WriteFile(folder / (std::string(c.path) + ".json"), c.text);

    for (const Case& c : cases) {
        // Asks for the base type, which fits any kind, so null must come from the broken content
        // and not from a type mismatch.
        EXPECT_EQ(registry.Load<Asset>(c.path), nullptr) << c.path;
        EXPECT_NE(registry.LastError().find(c.says), std::string::npos) << c.path << ": " << registry.LastError();
        EXPECT_NE(registry.LastError().find(c.path), std::string::npos) << c.path << ": " << registry.LastError();
    }
    EXPECT_EQ(registry.LoadSprite("Bad/Image"), nullptr);
    EXPECT_NE(registry.LastError().find("not a PNG image"), std::string::npos);
    EXPECT_EQ(registry.LoadAudioClip("Bad/Sound"), nullptr);
    EXPECT_NE(registry.LastError().find("WAV"), std::string::npos);

    const auto problems = registry.CheckAll();
    // Eleven cases plus the bad image and sound make 13: one problem per broken file, and none for
    // the good files from SetUp, not even the material whose texture is absent.
    EXPECT_EQ(problems.size(), std::size(cases) + 2);
}

TEST_F(AssetRegistryTest, CodeBuiltAssetsAreServedByPath) {
    auto white = std::make_shared<Material>("White");
    registry.Register("BuildIn/Materials/Glass", white);
    // A registered asset wins over the file at the same path.
    EXPECT_EQ(registry.LoadMaterial("BuildIn/Materials/Glass"), white);
    registry.Register("Runtime/Only", std::make_shared<DataAsset>(std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(registry.LoadData("Runtime/Only")->Bytes().size(), 2u);
    // The type check holds for registered assets too: data does not load as a material.
    EXPECT_EQ(registry.LoadMaterial("Runtime/Only"), nullptr);
}

}  // namespace
}  // namespace quill
