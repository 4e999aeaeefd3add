/*
 * Loads a figure and its poses from JSON files in a temporary folder and checks that what the
 * figure draws follows its animator. The fixture writes the data, the registry turns it into a
 * template and the World holds the instance; the test then switches animator states, runs frames
 * and measures the drawn parts with Span. A second test feeds in faulty data and reads the
 * registry's error text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "support/TempDir.h"

namespace quill {
namespace {

using testing::TempDir;

// A figure under an animator, read from data: "Up" raises both arms, "Flat" lies it down.
class FigurePoseTest : public ::testing::Test {
protected:
    // The three states differ on purpose: Stand has no entry in Poses.json, Up has one and loops,
    // Flat has one and plays once. The files have to be written before a test loads the figure.
    void SetUp() override {
        dir.Write("Anim/Figure.json", R"({"name": "Figure", "parameters": [{"name": "Speed", "default": 1}],
            "layers": [{"name": "Base Layer", "default": "Stand", "states": [
              {"name": "Stand", "length": 1, "loop": true}, {"name": "Up", "length": 1, "loop": true},
              {"name": "Flat", "length": 1}]}]})");
        dir.Write("Anim/Poses.json", R"({"Up": {"arms": [180, 180]}, "Flat": {"bodyPitch": -90, "lift": -0.42}})");
        dir.Write("Figure.json", R"({"kind": "template", "root": {"name": "Figure",
            "components": [{"type": "Animator", "controller": "Anim/Figure"}],
            "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "height": 2,
              "colors": ["#3366FF", "#FFCC99", [1, 0, 0, 0.5]], "poses": "Anim/Poses",
              "accessories": [{"anchor": "Head", "shape": "Cylinder", "size": [0.2, 0.1, 0.2], "offset": [0, 0.1, 0]}]}]}]}})");
        registry.SetRoot(dir.Path());
    }

    // Highest and lowest point of every solid the figure draws, in its own space.
    static std::pair<float, float> Span(const SkinnedMeshRenderer& figure) {
        std::vector<DrawPart> parts;
        figure.AppendParts(parts);
        // The start values lie far outside the figure, so the first part replaces both; with no
        // parts they would come back unchanged.
        float top = -1e9f, bottom = 1e9f;
        for (const DrawPart& part : parts) {
            // A part's shape reaches 0.5 from its centre before its matrix scales it. A capsule's
            // length is not in the matrix but in capsuleHeight: a height of 2 gives halfY 1.
            const float halfY = part.shape == PrimitiveShape::Capsule ? 0.5f * part.capsuleHeight : 0.5f;
            const Bounds b = Bounds{{0, 0, 0}, {0.5f, halfY, 0.5f}}.Transformed(part.local);
            top = std::max(top, b.Max().y);
            bottom = std::min(bottom, b.Min().y);
        }
        return {top, bottom};
    }

    // Members are destroyed in reverse order, so the World with its instances goes first, then the
    // registry, then the folder.
    TempDir dir;
    AssetRegistry registry;
    World world;
};

TEST_F(FigurePoseTest, TakesThePoseOfTheStateItsAnimatorPlays) {
    SceneObject* root = registry.LoadTemplate("Figure");
    ASSERT_NE(root, nullptr) << registry.LastError();
    SceneObject* figure = world.Instantiate(*root);
    // The renderer is on the child and the Animator on the parent, so the pose is driven from
    // further up the hierarchy.
    auto* body = figure->GetTransform()->Find("Body")->Owner()->GetComponent<SkinnedMeshRenderer>();
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->SharedMaterials().size(), 3u);
    EXPECT_TRUE(body->SharedMaterials()[2]->IsTransparentPass()) << "a colour with alpha below 1 is faded";
    ASSERT_EQ(body->accessories.size(), 1u);

    world.RunFrames(1, 1.0f / 30);
    EXPECT_EQ(body->CurrentPose(), nullptr) << "a state without a pose: the plain figure";
    const auto [standTop, standBottom] = Span(*body);
    EXPECT_NEAR(standBottom, 0.0f, 0.05f) << "feet on the ground";

    animator->Play("Up");
    world.RunFrames(1, 1.0f / 30);
    ASSERT_NE(body->CurrentPose(), nullptr);
    EXPECT_GT(Span(*body).first, standTop + 0.1f) << "arms straight up reach above the crown and hat";

    animator->Play("Flat");
    // 40 frames of 1/30 s are about 1.33 s, longer than the state's length of 1; as Flat does not
    // loop, its time stays at 1.
    world.RunFrames(40, 1.0f / 30);
    EXPECT_FLOAT_EQ(body->PoseTime(), 1.0f) << "a state played once rests on its end";
    EXPECT_LT(Span(*body).first, 0.6f) << "lying down, nothing stands high";
}

TEST_F(FigurePoseTest, BadFigureDataFailsTheLoadAndSaysWhere) {
    // A case holds the content of Anim/Bad.json, a fragment of renderer fields and a text the
    // error must contain. The last three fragments do not refer to that pose file, so "{}" just
    // fills the slot.
    struct Case {
        const char* poses;
        const char* figure;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Up": {"arm": [1, 2]}})", R"("poses": "Anim/Bad")", "pose \"Up\": unknown field \"arm\""},
        {R"({"Up": {"legs": [1]}})", R"("poses": "Anim/Bad")", "pose \"Up\": field \"legs\" has the wrong type"},
        {"{}", R"("poses": "Anim/Missing")", "field \"poses\""},
        {"{}", R"("colors": ["nocolour"])", "\"nocolour\" is not a colour"},
        {"{}", R"("accessories": [{"anchor": "Hat"}])", "anchor \"Hat\""},
    };
    for (const Case& c : cases) {
        dir.Write("Anim/Bad.json", c.poses);
        dir.Write("Bad.json", std::string(R"({"kind": "template", "root": {"components": [{"type": "SkinnedMeshRenderer", )") +
                                  c.figure + "}]}}");
        // The same file names are written again for each case; without this the registry could
        // answer with what it read before.
        registry.Forget();
        EXPECT_EQ(registry.LoadTemplate("Bad"), nullptr) << c.error;
        EXPECT_NE(registry.LastError().find(c.error), std::string::npos) << registry.LastError();
    }
}

}  // namespace
}  // namespace quill
