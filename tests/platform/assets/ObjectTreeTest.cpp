/*
 * Writes small JSON templates and a material into a temporary folder, loads them through an
 * AssetRegistry and checks the object trees that come out. Two components defined here, with
 * readers registered at file scope, give the loader plain fields, choices and references to fill
 * in. A shared counter tells whether loading or instantiating woke a component. Loads that must
 * fail are judged by a null result together with the text in LastError.
 */
#include "platform/assets/ObjectTree.h"

#include <gtest/gtest.h>

#include "AssetFiles.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/World.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

using test::WriteFile;

// Shared by every Spinner in the process, so SetUp puts it back to 0 before each fixture test.
int g_awakes = 0;

class Spinner : public Component {
    QUILL_COMPONENT(Spinner)
public:
    void Awake() override { ++g_awakes; }
    float speed = 1;
    Vector3 axis = Vector3::Up();
    Color tint{1, 1, 1, 1};
    bool clockwise = true;
};

class Link : public Component {
    QUILL_COMPONENT(Link)
public:
    // Both Refs go through the map so that an instance's references lead to its own objects. The
    // material is left out because it is a shared asset and not part of the copied tree.
    void RemapReferences(const RefMap& map) override {
        map.Remap(target);
        map.Remap(spinner);
    }
    Ref<SceneObject> target;
    Ref<Spinner> spinner;
    std::shared_ptr<Material> material;
    std::vector<std::string> names;
};

// Numbers, vectors and colours pass the component's current value as the fallback, so a key
// missing from the JSON leaves the default alone. "direction" turns a word into a bool: a missing
// key gives true, and a word outside the two listed fails the load.
QUILL_COMPONENT_READER(Spinner, [](Spinner& s, const Fields& f) {
    s.speed = f.Float("speed", s.speed);
    s.axis = f.Vec3("axis", s.axis);
    s.tint = f.Colour("tint", s.tint);
    s.clockwise = f.Choice("direction", true, {{"clockwise", true}, {"counter", false}});
});
// The same kind of path serves both references: Object yields the object it names, ComponentRef a
// Spinner found there. The material is read only if its key is present, so a Link without one
// keeps a null pointer.
QUILL_COMPONENT_READER(Link, [](Link& l, const Fields& f) {
    l.target = f.Object("target");
    l.spinner = f.ComponentRef<Spinner>("spinner");
    if (f.Has("material")) l.material = f.MaterialRef("material");
    l.names = f.Strings("names");
});

// The folder must stay declared before the registry, whose initialiser asks it for its path.
// Members are destroyed in reverse, so the registry also goes first.
struct ObjectTreeTest : ::testing::Test {
    test::TempFolder folder;
    AssetRegistry registry{folder.path()};

    // The root is pasted in unquoted, so it has to be a complete JSON value. The path carries no
    // extension and is the same string that LoadTemplate takes.
    void Template(const std::string& path, const std::string& root) {
        WriteFile(folder / (path + ".json"), R"({"kind": "template", "root": )" + root + "}");
    }
    void SetUp() override {
        g_awakes = 0;
        WriteFile(folder / "Materials/Gold.json", R"({"kind": "material", "color": "gold"})");
        // The coin has no "name" key, which lets the tests see the name taken from the file. Its
        // Link says "Body" twice, once for the object and once for the Spinner on it.
        Template("Prefabs/Coin", R"({"tag": "Coin", "layer": 8, "components": [
            {"type": "Link", "target": "Body", "spinner": "Body"}],
          "children": [{"name": "Body", "scale": [2, 2, 2],
                        "components": [{"type": "Spinner", "speed": 90, "tint": "#00FF00"}]}]})");
    }
};

TEST_F(ObjectTreeTest, ObjectsTransformsAndComponentsComeFromTheTree) {
    Template("Prefabs/Gate", R"({"name": "Gate", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Link", "target": "Posts/Left", "spinner": "Posts/Right",
                        "material": "Materials/Gold", "names": ["a", "b"]}],
        "children": [{"name": "Posts", "children": [
            {"name": "Left", "tag": "Wall", "active": false},
            {"name": "Right", "components": [{"type": "Spinner", "axis": [1, 0, 0], "direction": "counter",
                                              "enabled": false}]}]}]})");
    SceneObject* gate = registry.LoadTemplate("Prefabs/Gate");
    ASSERT_NE(gate, nullptr) << registry.LastError();
    EXPECT_EQ(g_awakes, 0);  // templates have no life cycle
    EXPECT_EQ(gate->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(gate->GetTransform()->LocalRotation(), Quaternion::Euler(0, 90, 0));
    // Find takes a path of child names and must reach Left even though the tree marks it inactive.
    Transform* left = gate->GetTransform()->Find("Posts/Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Owner()->Tag(), "Wall");
    EXPECT_FALSE(left->Owner()->ActiveSelf());
    auto* spinner = gate->GetTransform()->Find("Posts/Right")->Owner()->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->axis, Vector3(1, 0, 0));
    EXPECT_FALSE(spinner->clockwise);
    EXPECT_FALSE(spinner->Enabled());
    EXPECT_EQ(spinner->speed, 1);  // a missing field keeps the component's default
    auto* link = gate->GetComponent<Link>();
    EXPECT_EQ(link->target.Unchecked(), left->Owner());
    EXPECT_EQ(link->spinner.Unchecked(), spinner);
    // Comparing shared pointers checks identity: the component must hold the very material the
    // registry returns for this path, not an equal copy.
    EXPECT_EQ(link->material, registry.LoadMaterial("Materials/Gold"));
    EXPECT_EQ(link->names, (std::vector<std::string>{"a", "b"}));
}

// Two copies are made so that a reference leading into the wrong one shows up: b's Link must find
// b's Body and not a's. The count of 2 is one Spinner per copy, with none for the template.
TEST_F(ObjectTreeTest, InstancesOfALoadedTemplatePointIntoThemselves) {
    World world;
    SceneObject* coin = registry.LoadTemplate("Prefabs/Coin");
    ASSERT_NE(coin, nullptr) << registry.LastError();
    EXPECT_EQ(coin->Name(), "Coin");  // named after its file
    SceneObject* a = Instantiate(*coin);
    SceneObject* b = Instantiate(*coin);
    EXPECT_EQ(g_awakes, 2);
    auto* link = b->GetComponent<Link>();
    EXPECT_EQ(link->target.Get(), b->GetTransform()->Find("Body")->Owner());
    EXPECT_EQ(link->spinner.Get(), b->GetComponentInChildren<Spinner>());
    EXPECT_NE(link->target.Get(), a->GetTransform()->Find("Body")->Owner());
    EXPECT_EQ(b->Layer(), 8);
    // "#00FF00" is 0, 255, 0, which becomes 0, 1, 0; alpha is 1 because the string gives none.
    EXPECT_EQ(b->GetComponentInChildren<Spinner>()->tint, (Color{0, 1, 0, 1}));
}

// Keys beside "template" are laid over the included tree. The first entry sets only a position, so
// it keeps the coin's name and tag; the second replaces both and gains Glow next to the coin's own
// Body.
TEST_F(ObjectTreeTest, NestedTemplatesAreReadInPlaceWithTheirOwnReferences) {
    Template("Prefabs/Course", R"({"children": [
        {"template": "Prefabs/Coin", "position": [5, 0, 0]},
        {"template": "Prefabs/Coin", "name": "Bonus", "tag": "Bonus",
         "children": [{"name": "Glow", "components": [{"type": "Link", "target": "Bonus/Body"}]}]}]})");
    SceneObject* course = registry.LoadTemplate("Prefabs/Course");
    ASSERT_NE(course, nullptr) << registry.LastError();
    // Stops the test here if the count is wrong, since the next lines index the list directly.
    ASSERT_EQ(course->Children().size(), 2u);
    SceneObject& first = *course->Children()[0];
    SceneObject& bonus = *course->Children()[1];
    EXPECT_EQ(first.Name(), "Coin");
    EXPECT_EQ(first.GetTransform()->LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(first.Tag(), "Coin");
    EXPECT_EQ(bonus.Tag(), "Bonus");
    // Inside the coin, "Body" is the coin's own body; the course's own entries start at the course.
    EXPECT_EQ(bonus.GetComponent<Link>()->target.Unchecked(), bonus.GetTransform()->Find("Body")->Owner());
    EXPECT_EQ(bonus.GetTransform()->Find("Glow")->Owner()->GetComponent<Link>()->target.Unchecked(),
              bonus.GetTransform()->Find("Body")->Owner());
}

TEST_F(ObjectTreeTest, MistakesInTheDataFailTheLoadWithWhereAndWhat) {
    struct Case {
        // The whole root object of the broken template.
        const char* root;
        // Only a fragment that LastError must contain, so the full message may say more, such as
        // where the mistake is.
        const char* says;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "NoSuchComponent"}]})", "no reader for component type \"NoSuchComponent\""},
        {R"({"components": [{"type": "Spinner", "sped": 3}]})", "unknown field \"sped\""},
        {R"({"components": [{"type": "Spinner", "speed": "fast"}]})", "field \"speed\": expected a number"},
        {R"({"components": [{"type": "Spinner", "direction": "up"}]})", "unknown value \"up\""},
        {R"({"components": [{"speed": 3}]})", "needs a \"type\""},
        {R"({"components": [{"type": "Link", "target": "Nowhere"}]})", "no object \"Nowhere\""},
        {R"({"components": [{"type": "Link", "spinner": ""}]})", "no component of the wanted type"},
        {R"({"components": [{"type": "Link", "material": "Materials/Silver"}]})", "no material \"Materials/Silver\""},
        {R"({"components": [{"type": "Link", "material": "Prefabs/Coin"}]})", "is a template, not a material"},
        {R"({"children": [{"name": "A", "postion": [0, 0, 0]}]})", "at \"Broken/A\": unknown key \"postion\""},
        {R"({"layer": 32})", "layer 32 is not in 0..31"},
        {R"({"position": [1, 2]})", "expected 3 numbers"},
        {R"({"children": {"name": "A"}})", "\"children\" must be a list"},
        {R"({"children": [{"template": "Prefabs/Nothing"}]})", "template \"Prefabs/Nothing\""},
        {R"({"children": [{"template": "Broken"}]})", "includes itself"},
    };
    for (const Case& c : cases) {
        // Every round rewrites the same file, so the registry has to drop what it kept from the
        // round before, or an old result could answer for the new text.
        registry.Forget();
        Template("Broken", c.root);
        EXPECT_EQ(registry.LoadTemplate("Broken"), nullptr) << c.root;
        EXPECT_NE(registry.LastError().find(c.says), std::string::npos) << c.root << "\n  " << registry.LastError();
    }
}

// Loading A reaches B, which asks for A while A is still being read. That has to end in an error
// instead of recursing without end, also when the loop runs through a second file.
TEST_F(ObjectTreeTest, TemplatesThatIncludeEachOtherAreRefused) {
    Template("Loop/A", R"({"children": [{"template": "Loop/B"}]})");
    Template("Loop/B", R"({"children": [{"template": "Loop/A"}]})");
    EXPECT_EQ(registry.LoadTemplate("Loop/A"), nullptr);
    EXPECT_NE(registry.LastError().find("includes itself"), std::string::npos) << registry.LastError();
}

// Needs no files, hence no fixture. Spinner is already known from the reader registered at file
// scope, so a second registration under that name must return false, and an unknown name must give
// null.
TEST(ComponentReaders, ATypeNameIsRegisteredOnce) {
    EXPECT_NE(ComponentReaders::Find("Spinner"), nullptr);
    EXPECT_FALSE(ComponentReaders::Register<Spinner>("Spinner", nullptr));
    EXPECT_EQ(ComponentReaders::Find("Nope"), nullptr);
}

}  // namespace
}  // namespace quill
