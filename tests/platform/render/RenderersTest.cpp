/*
 * Checks what renderers report to the drawing side without drawing anything: material state for
 * each blend mode, the registry's list, bounds and parts of shapes, material slots, a figure's
 * walking swing and the material library. Tests that need only a renderer's own fields build it on
 * the stack; those that need registration, movement or frames create a World first and add the
 * component to a scene object.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"

namespace quill {
namespace {

TEST(RenderMaterial, EachModeSetsBlendingDepthWritesAndQueue) {
    struct Case {
        MaterialBlend mode;
        BlendFactor src, dst;
        bool zWrite, alphaTest, premultiply, transparentPass;
        int queue;
    };
    const Case cases[] = {
        {MaterialBlend::Opaque, BlendFactor::One, BlendFactor::Zero, true, false, false, false, RenderQueue::Geometry},
        {MaterialBlend::Cutout, BlendFactor::One, BlendFactor::Zero, true, true, false, false, RenderQueue::AlphaTest},
        {MaterialBlend::Fade, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false, true,
         RenderQueue::Transparent},
        {MaterialBlend::Transparent, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, false, true, true,
         RenderQueue::Transparent},
    };
    for (const Case& c : cases) {
        // Starts from Fade, so a setting that SetMode left alone would keep Fade's value and show
        // up in another row, for example zWrite staying false for Opaque.
        RenderMaterial m("m", {1, 1, 1, 1}, MaterialBlend::Fade);
        m.SetMode(c.mode);  // from another mode: every setting follows
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(m.Mode(), c.mode);
        EXPECT_EQ(m.srcBlend, c.src) << mode;
        EXPECT_EQ(m.dstBlend, c.dst) << mode;
        EXPECT_EQ(m.zWrite, c.zWrite) << mode;
        EXPECT_EQ(m.alphaTest, c.alphaTest) << mode;
        EXPECT_EQ(m.alphaPremultiply, c.premultiply) << mode;
        EXPECT_EQ(m.EffectiveQueue(), c.queue) << mode;
        EXPECT_EQ(m.IsTransparentPass(), c.transparentPass) << mode;
    }
}

TEST(Renderers, OnlyEnabledRenderersOfActiveObjectsAreListed) {
    World world;
    SceneObject* a = SceneObject::Create("a");
    auto* ra = a->AddComponent<MeshRenderer>();
    SceneObject* b = SceneObject::Create("b");
    auto* rb = b->AddComponent<MeshRenderer>();
    // The reference is taken once and read after each change: the list follows enabling, disabling
    // and destruction at once, without a frame step.
    const RenderRegistry& registry = world.System<RenderRegistry>();
    EXPECT_EQ(registry.Renderers(), (std::vector<Renderer*>{ra, rb}));
    a->SetActive(false);
    rb->SetEnabled(false);
    EXPECT_TRUE(registry.Renderers().empty());
    // Only ra returns: rb was disabled itself, and nothing has enabled it again.
    a->SetActive(true);
    EXPECT_EQ(registry.Renderers(), (std::vector<Renderer*>{ra}));
    world.DestroyImmediate(a);
    EXPECT_TRUE(registry.Renderers().empty());
}

TEST(Renderers, ShapesGiveTheirSizeAsBounds) {
    struct Case {
        PrimitiveShape shape;
        Vector3 size;
        Vector3 extents;
    };
    // size is read differently by shape: full edges for a box, x alone for a sphere, x as diameter
    // and y as height for a cylinder or capsule. The capsule asks for height 1 at diameter 2, so
    // its height is raised to 2 and its half extent is 1.
    const Case cases[] = {
        {PrimitiveShape::Box, {2, 4, 6}, {1, 2, 3}},
        {PrimitiveShape::Sphere, {3, 9, 9}, {1.5f, 1.5f, 1.5f}},        // x is the diameter
        {PrimitiveShape::Cylinder, {1, 4, 0}, {0.5f, 2, 0.5f}},
        {PrimitiveShape::Capsule, {2, 1, 0}, {1, 1, 1}},                // never shorter than wide
    };
    for (const Case& c : cases) {
        MeshRenderer r;
        r.shape = c.shape;
        r.size = c.size;
        r.center = {0, 1, 0};
        const Bounds b = r.LocalBounds();
        EXPECT_EQ(b.center, Vector3(0, 1, 0));
        EXPECT_EQ(b.extents, c.extents) << static_cast<int>(c.shape);
        std::vector<DrawPart> parts;
        r.AppendParts(parts);
        ASSERT_EQ(parts.size(), 1u);
        // Sends a unit cube, 0.5 from centre to face, through the part's matrix; it must come out
        // as large as LocalBounds says.
        const Bounds drawn = Bounds{{}, {0.5f, 0.5f, 0.5f}}.Transformed(parts[0].local);
        if (c.shape != PrimitiveShape::Capsule) {  // capsules stretch in the shader
            EXPECT_EQ(drawn.extents, c.extents) << static_cast<int>(c.shape);
        }
    }
}

TEST(Renderers, MaterialSlotsFallBackToTheLastOne) {
    MeshRenderer r;
    EXPECT_EQ(r.MaterialForSlot(0), nullptr);
    auto body = std::make_shared<RenderMaterial>("body");
    r.SetSharedMaterial(body);
    EXPECT_EQ(r.MaterialForSlot(1), body.get());  // a figure's head without its own slot
    auto head = std::make_shared<RenderMaterial>("head");
    r.SetSharedMaterials({body, head});
    // Slots are held within the list: past the end gives the last material and below zero the
    // first, while the empty list above gave null.
    EXPECT_EQ(r.MaterialForSlot(1), head.get());
    EXPECT_EQ(r.MaterialForSlot(7), head.get());
    EXPECT_EQ(r.MaterialForSlot(-1), body.get());
}

TEST(Renderers, AFigureStridesWhileItMovesAndStandsStillOtherwise) {
    World world;
    SceneObject* o = SceneObject::Create("figure");
    auto* figure = o->AddComponent<SkinnedMeshRenderer>();
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(figure->LimbSwing(), 0.0f);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        // 0.15 in 1/30 s is a speed of 4.5 units a second.
        o->GetTransform()->Translate({0, 0, 0.15f});
        world.Step(1 / 30.f);
        // A swing can pass through zero, so the widest value on the way is kept rather than the
        // last one.
        widest = std::max(widest, std::fabs(figure->LimbSwing()));
    }
    EXPECT_GT(widest, 10.0f);
    world.RunFrames(30);  // stopped: the swing eases out
    EXPECT_FLOAT_EQ(figure->LimbSwing(), 0.0f);
    std::vector<DrawPart> parts;
    figure->AppendParts(parts);
    EXPECT_EQ(parts.size(), 10u);  // legs with shoes, arms with hands, torso, head
}

TEST(MaterialLibrary, APathKeepsTheFirstMaterialRegisteredAndUnknownPathsLoadNothing) {
    World world;
    MaterialLibrary& library = MaterialLibrary::Current();
    auto first = std::make_shared<RenderMaterial>("first");
    EXPECT_EQ(library.Register("BuildIn/Materials/A", first), first);
    // Register hands back the material the path holds, which is still the first one, so a caller
    // has to go on with the returned pointer and not with its own.
    EXPECT_EQ(library.Register("BuildIn/Materials/A", std::make_shared<RenderMaterial>("second")), first);
    EXPECT_EQ(library.Load("BuildIn/Materials/A"), first);
    EXPECT_EQ(library.Load("BuildIn/Materials/Missing"), nullptr);
}

}  // namespace
}  // namespace quill
