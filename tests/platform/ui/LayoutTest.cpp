/*
 * Checks how UI rects are placed, when a layout is redone, and what the resulting frame and hit
 * tests contain. Trees of canvases, rects and graphics are built, Layout or BuildFrame is run, and
 * the results are compared with positions worked out by hand. The expected numbers rest on a 640 x
 * 1136 screen, centre (320, 568), unless a test resizes it. Screen rects and hit tests have y up,
 * while frame items have y down. The LayoutStampTest cases also compare counters before and after
 * a change, so the baseline must be read after the first layout.
 */
#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

namespace quill {
namespace {

TEST(CanvasScalerTest, FitsTheReferenceByWidthHeightOrBetween) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    // Match 0 fits the width and 1 the height of a 640 x 1136 reference. For 1536 x 2048 that
    // gives 1536 / 640 = 2.4 and 2048 / 1136 = 1.8028; at 0.5 the factor is sqrt(2.4 * 1.8028),
    // about 2.08.
    const Case cases[] = {
        {640, 1136, 0, 1.0f},         {1280, 2272, 0, 2.0f},       {1080, 1920, 0, 1.6875f},
        {1080, 1920, 1, 1.690141f},   {1536, 2048, 0, 2.4f},       {1536, 2048, 1, 1.802817f},
        {1536, 2048, 0.5f, 2.080062f},  // the geometric mean of the two fits
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.FactorFor(static_cast<float>(c.width), static_cast<float>(c.height)), c.factor, 1e-4)
            << c.width << "x" << c.height << " match " << c.match;
    }
    CanvasScaler fixed;
    // In this mode the screen size plays no part: a 100 x 100 screen still yields the constant
    // 1.5.
    fixed.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    fixed.SetConstantScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(fixed.FactorFor(100, 100), 1.5f);
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceARectOnScreen) {
    // A 100 x 50 button anchored at the top-right corner, pivot at its own top-right, 20 in.
    RectTransform* r = AddRect("corner", {100, 50});
    // The anchor is the screen corner (640, 1136). Moving 20 in puts the pivot, here the rect's
    // own top-right, at (620, 1116); taking off 100 x 50 gives the origin (520, 1066).
    r->SetAnchors({1, 1}, {1, 1});
    r->SetPivot({1, 1});
    r->SetAnchoredPosition({-20, -20});
    // A strip stretched across the bottom, 80 high.
    RectTransform* strip = AddRect("strip", {-40, 80});
    // With the anchors apart, the size delta is added to the distance between them: 640 - 40 = 600
    // wide. The anchors share one y, so the height is the plain 80. The centred pivot leaves 20 on
    // both sides.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    Ui().Layout();
    EXPECT_EQ(r->ScreenRect(), (Rect{520, 1066, 100, 50}));
    EXPECT_EQ(strip->ScreenRect(), (Rect{20, 0, 600, 80}));
    EXPECT_EQ(strip->Size(), Vector2(600, 80));
}

TEST_F(LayoutTest, TheCanvasScaleAndParentScaleReachTheChildren) {
    Screen::SetSize(1280, 2272);  // factor 2
    RectTransform* panel = AddRect("panel", {200, 200});
    // The local scale is applied on top of the canvas factor, to the panel's own size and to its
    // child's offset and size alike.
    panel->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* child = AddRect("child", {100, 100}, {50, 0}, panel->Owner());
    Ui().Layout();
    // Panel: 200 units * 2 px * 0.5 = 200 px at the centre (640, 1136).
    EXPECT_EQ(panel->ScreenRect(), (Rect{540, 1036, 200, 200}));
    // Child: 50 units right of the panel's centre, scaled by 0.5 and 2.
    EXPECT_EQ(child->ScreenRect(), (Rect{640, 1086, 100, 100}));
}

TEST_F(LayoutTest, AQuarterTurnSwapsTheOnScreenExtent) {
    RectTransform* bar = AddRect("bar", {200, 20});
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Ui().Layout();
    const Rect r = bar->ScreenRect();
    EXPECT_NEAR(r.width, 20, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
    // The turned bar reaches 100 up and down but just 10 to the sides, so a point 90 above the
    // centre hits and one 90 to the right misses. Touches therefore follow the rotation.
    EXPECT_TRUE(Ui().HitTest(At(0, 90)).graphic != nullptr);
    EXPECT_TRUE(Ui().HitTest(At(90, 0)).graphic == nullptr);
}

// A layout that finds nothing it reads changed keeps the last one; every change below comes
// after a layout and must show in the next one.
TEST(LayoutStampTest, AChangeAfterALayoutShowsInTheNext) {
    struct Case {
        const char* change;
        void (*apply)(RectTransform& box, RectTransform& panel, CanvasScaler& scaler);
        Rect box;  // the box's screen rect afterwards (before: 270, 543, 100, 50)
    };
    // Before a change the panel spans x 220 to 420 and y 468 to 668. The box's anchor is at x =
    // 370, and its offset of -50 puts its centre at (320, 568). A local position of -40 acts as an
    // anchored position: 370 - 40 = 330, less half the width, gives 280. Anchors at (0, 0) start
    // from the panel's corner: 220 - 50 - 50 = 120 and 468 - 25 = 443.
    const Case cases[] = {
        {"local position", [](RectTransform& b, RectTransform&, CanvasScaler&) { b.GetTransform()->SetLocalPosition({-40, 0, 0}); },
         {280, 543, 100, 50}},
        {"parent scale", [](RectTransform&, RectTransform& p, CanvasScaler&) { p.GetTransform()->SetLocalScale({2, 2, 1}); },
         {220, 518, 200, 100}},
        {"local rotation", [](RectTransform& b, RectTransform&, CanvasScaler&) { b.GetTransform()->SetLocalEulerAngles({0, 0, 90}); },
         {295, 518, 50, 100}},
        {"size delta", [](RectTransform& b, RectTransform&, CanvasScaler&) { b.SetSizeDelta({50, 50}); }, {295, 543, 50, 50}},
        {"pivot", [](RectTransform& b, RectTransform&, CanvasScaler&) { b.SetPivot({0, 0}); }, {320, 568, 100, 50}},
        {"anchors", [](RectTransform& b, RectTransform&, CanvasScaler&) { b.SetAnchors({0, 0}, {0, 0}); }, {120, 443, 100, 50}},
        {"size with anchors", [](RectTransform& b, RectTransform&, CanvasScaler&) { b.SetSizeWithCurrentAnchors(0, 60); },
         {290, 543, 60, 50}},
        {"parent size", [](RectTransform&, RectTransform& p, CanvasScaler&) { p.SetSizeDelta({400, 200}); },
         {320, 543, 100, 50}},  // its anchor follows the panel's width
        {"screen size", [](RectTransform&, RectTransform&, CanvasScaler&) { Screen::SetSize(1280, 2272); }, {540, 1086, 200, 100}},
        {"canvas scaler", [](RectTransform&, RectTransform&, CanvasScaler& s) { s.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
                                                                              s.SetConstantScaleFactor(2); },
         {220, 518, 200, 100}},
    };
    for (const Case& c : cases) {
        // The cases must not depend on one another: the canvas scaler case follows the one that
        // resizes the screen, yet it has to start from the 640 x 1136 layout again.
        World fresh;  // each case on its own world and canvas
        SceneObject* root = SceneObject::Create("Canvas");
        root->AddComponent<Canvas>();
        CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
        SceneObject* panelObject = SceneObject::Create("panel", root->GetTransform());
        RectTransform* panel = panelObject->AddComponent<RectTransform>();
        panel->SetSizeDelta({200, 200});
        SceneObject* boxObject = SceneObject::Create("box", panelObject->GetTransform());
        RectTransform* box = boxObject->AddComponent<RectTransform>();
        box->SetSizeDelta({100, 50});
        box->SetAnchors({0.75f, 0.5f}, {0.75f, 0.5f});  // half way from the panel's centre to its right edge
        box->SetAnchoredPosition({-50, 0});
        UiSystem& ui = World::Current().System<UiSystem>();
        ui.Layout();
        // This first layout is what the change has to invalidate. The assert also proves the
        // starting rect, so a wrong result later comes from the change and not from the setup.
        ASSERT_EQ(box->ScreenRect(), (Rect{270, 543, 100, 50})) << c.change;
        c.apply(*box, *panel, *scaler);
        ui.Layout();
        const Rect r = box->ScreenRect();
        // The rotated case goes through trigonometry, so the comparison allows for float rounding
        // instead of asking for exact equality.
        EXPECT_NEAR(r.x, c.box.x, 1e-3) << c.change;
        EXPECT_NEAR(r.y, c.box.y, 1e-3) << c.change;
        EXPECT_NEAR(r.width, c.box.width, 1e-3) << c.change;
        EXPECT_NEAR(r.height, c.box.height, 1e-3) << c.change;
    }
}

// A component of a 3D object: nothing the layout reads.
class Prop : public Component {
    QUILL_COMPONENT(Prop)
};

// Two overlay canvases: "Canvas" with a box at the centre, and "Popup" under a 3D object (the
// holder) with a cover above the centre. A change of a UI node or of which canvases are roots
// lays out again and shows; a change of 3D objects alone keeps the last layout.
TEST(LayoutStampTest, OnlyChangesThatReachAUiTreeLayOutAgain) {
    // Handles to the objects a case may change. The lambdas in the table capture nothing, because
    // they are stored as plain function pointers, so they get the objects through this struct.
    struct Scene {
        SceneObject* root;
        SceneObject* box;
        Image* image;
        SceneObject* holder;
        SceneObject* cover;
        SceneObject* prop;
    };
    struct Case {
        const char* change;
        void (*apply)(Scene& s);
        // True when the change must cause exactly one further layout, false when the previous one
        // must be kept.
        bool laysOut;
        const char* atBox;    // the object hit at the box's spot afterwards ("" for none)
        const char* atCover;  // and at the cover's
    };
    // The first eight changes concern 3D objects alone, even where one is created under the box or
    // is the parent of a canvas, so the count must stay put. The others hide, disable, remove or
    // move something that is drawn, so the count must rise by one and the spot concerned must stop
    // catching touches.
    const Case cases[] = {
        {"a 3D object created", [](Scene&) { SceneObject::Create("rock"); }, false, "box", "cover"},
        {"a 3D object under the box", [](Scene& s) { SceneObject::Create("rock", s.box->GetTransform()); }, false, "box", "cover"},
        {"a component added to a 3D object", [](Scene& s) { s.prop->AddComponent<Prop>(); }, false, "box", "cover"},
        {"a 3D object's component disabled", [](Scene& s) { s.prop->GetComponent<Prop>()->SetEnabled(false); }, false, "box", "cover"},
        {"a 3D object hidden", [](Scene& s) { s.prop->SetActive(false); }, false, "box", "cover"},
        {"a 3D object moved under the holder", [](Scene& s) { s.prop->GetTransform()->SetParent(s.holder->GetTransform()); },
         false, "box", "cover"},
        {"a 3D object destroyed", [](Scene& s) { World::Current().DestroyImmediate(s.prop); }, false, "box", "cover"},
        {"the holder moved", [](Scene& s) { s.holder->GetTransform()->SetPosition({5, 0, 0}); }, false, "box", "cover"},
        {"the box hidden", [](Scene& s) { s.box->SetActive(false); }, true, "", "cover"},
        {"the box's image disabled", [](Scene& s) { s.image->SetEnabled(false); }, true, "", "cover"},
        {"the box's image destroyed", [](Scene& s) { World::Current().Destroy(s.image); }, true, "", "cover"},
        {"the box taken out of its canvas", [](Scene& s) { s.box->GetTransform()->SetParent(nullptr); }, true, "", "cover"},
        {"the cover under the other canvas hidden", [](Scene& s) { s.cover->SetActive(false); }, true, "box", ""},
        {"the holder hidden", [](Scene& s) { s.holder->SetActive(false); }, true, "box", ""},
        {"the holder moved under the first canvas", [](Scene& s) { s.holder->GetTransform()->SetParent(s.root->GetTransform()); },
         true, "box", ""},  // its canvas is no root any more, and a 3D object hides it from the walk
    };
    // Names the object under a screen point, or gives an empty string when nothing is hit, which
    // matches the table's notation for an empty spot.
    const auto hitName = [](UiSystem& ui, Vector2 at) -> std::string {
        const UiSystem::Hit hit = ui.HitTest(at);
        return hit.graphic != nullptr ? hit.graphic->Owner()->Name() : "";
    };
    for (const Case& c : cases) {
        World fresh;  // each case on its own world
        Scene s{};
        s.root = SceneObject::Create("Canvas");
        s.root->AddComponent<Canvas>();
        s.box = SceneObject::Create("box", s.root->GetTransform());
        s.box->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
        s.image = s.box->AddComponent<Image>();
        s.holder = SceneObject::Create("holder");
        // This canvas counts as a root although its parent is a 3D object, because no other canvas
        // stands above it. The last case takes that status away by moving the holder under the
        // first canvas.
        SceneObject* popup = SceneObject::Create("Popup", s.holder->GetTransform());
        popup->AddComponent<Canvas>()->SetSortingOrder(1);
        s.cover = SceneObject::Create("cover", popup->GetTransform());
        RectTransform* cover = s.cover->AddComponent<RectTransform>();
        cover->SetSizeDelta({100, 50});
        // 300 above the centre keeps the cover clear of the box, so the two spots, (320, 568) and
        // (320, 868), can be probed separately.
        cover->SetAnchoredPosition({0, 300});
        s.cover->AddComponent<Image>();
        s.prop = SceneObject::Create("prop");
        s.prop->AddComponent<Prop>();
        UiSystem& ui = World::Current().System<UiSystem>();
        ui.Layout();
        // Taken after the first layout, so the difference below counts what the change caused and
        // nothing from the setup.
        const uint64_t before = ui.LayoutCount();
        c.apply(s);
        ui.Layout();
        EXPECT_EQ(ui.LayoutCount() - before, c.laysOut ? 1u : 0u) << c.change;
        EXPECT_EQ(hitName(ui, {320, 568}), c.atBox) << c.change;
        EXPECT_EQ(hitName(ui, {320, 868}), c.atCover) << c.change;
    }
}

// A rect moved inside one of three canvases lays out that canvas alone; the touches of all
// three stay in drawing order, and a later change of another canvas still shows.
TEST(LayoutStampTest, AMoveInsideOneCanvasLaysOutThatCanvasAlone) {
    World world;
    SceneObject* buttons[3];
    for (int i = 0; i < 3; ++i) {
        SceneObject* root = SceneObject::Create("Canvas" + std::to_string(i));
        root->AddComponent<Canvas>()->SetSortingOrder(i);
        buttons[i] = SceneObject::Create("button" + std::to_string(i), root->GetTransform());
        RectTransform* rect = buttons[i]->AddComponent<RectTransform>();
        rect->SetSizeDelta({100, 100});
        // The buttons are 100 wide and their centres lie at -200, 0 and 200 from the middle, so
        // they do not overlap at the start.
        rect->SetAnchoredPosition({-200.0f + 200.0f * static_cast<float>(i), 0});
        buttons[i]->AddComponent<Image>();
    }
    UiSystem& ui = World::Current().System<UiSystem>();
    const auto hitName = [&](float x, float y) -> std::string {
        const UiSystem::Hit hit = ui.HitTest({320 + x, 568 + y});
        return hit.graphic != nullptr ? hit.graphic->Owner()->Name() : "";
    };
    ui.Layout();
    ASSERT_EQ(hitName(0, 0), "button1");
    // This counter goes up per canvas laid out, unlike LayoutCount above, which rises once for a
    // pass over the two canvases there.
    const uint64_t before = ui.CanvasLayoutCount();

    buttons[1]->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 0});  // onto button0
    ui.Layout();
    EXPECT_EQ(ui.CanvasLayoutCount() - before, 1u);
    EXPECT_EQ(hitName(0, 0), "");
    // Both buttons now cover this spot. The one on the canvas with sorting order 1 must win over
    // order 0, even though its canvas was laid out again by itself.
    EXPECT_EQ(hitName(-200, 0), "button1");  // drawn above button0
    EXPECT_EQ(hitName(200, 0), "button2");

    buttons[0]->GetTransform()->SetLocalPosition({0, 300, 0});
    buttons[2]->GetTransform()->SetLocalPosition({0, -300, 0});
    ui.Layout();
    // The baseline is still the one from before the first move: one canvas then plus two now makes
    // three.
    EXPECT_EQ(ui.CanvasLayoutCount() - before, 3u);
    EXPECT_EQ(hitName(0, 300), "button0");
    EXPECT_EQ(hitName(0, -300), "button2");
    EXPECT_EQ(hitName(-200, 0), "button1");
    ui.Layout();
    EXPECT_EQ(ui.CanvasLayoutCount() - before, 3u);  // nothing moved since
}

TEST_F(LayoutTest, TheFrameListsGraphicsBackToFrontInWindowPixels) {
    RectTransform* back = AddRect("back", {640, 1136});
    RectTransform* label = AddRect("label", {200, 40}, {0, 500});
    auto* text = label->Owner()->AddComponent<Text>();
    // The label keeps its rect but draws through the Text alone; with its image left on, the frame
    // would hold a fourth item.
    label->Owner()->GetComponent<Image>()->SetEnabled(false);
    text->SetText("<color=#ff0000>STAGE</color> 3");
    text->SetFontSize(30);
    auto* front = AddRect("front", {100, 100})->Owner()->GetComponent<Image>();
    front->SetType(ImageType::Filled);
    front->SetFillAmount(0.25f);
    // Sibling order decides drawing order, so the frame lists label, front, back although back was
    // created first.
    back->Owner()->GetTransform()->SetAsLastSibling();  // now drawn last, on top

    // No Layout call follows the resize: BuildFrame has to pick up the new factor of 2 by itself.
    // The font size of 30 becomes 60 px, and the 200 x 40 label becomes 400 x 80.
    Screen::SetSize(1280, 2272);
    const UiFrame frame = Ui().BuildFrame();
    ASSERT_EQ(frame.items.size(), 3u);
    EXPECT_EQ(frame.items[0].kind, UiDrawKind::Text);
    EXPECT_EQ(frame.items[0].text, "<color=#ff0000>STAGE</color> 3");
    EXPECT_EQ(text->PlainText(), "STAGE 3");
    EXPECT_FLOAT_EQ(frame.items[0].fontSizePixels, 60);
    // Window pixels are y down: 500 units above the centre is 1000 px above 1136.
    EXPECT_EQ(frame.items[0].bounds, (Rect{440, 96, 400, 80}));
    EXPECT_EQ(frame.items[0].corners[0], Vector2(440, 96)) << "top-left first";
    EXPECT_FLOAT_EQ(frame.items[1].fillAmount, 0.25f);
    EXPECT_EQ(frame.items[1].imageType, ImageType::Filled);
    EXPECT_EQ(frame.items[2].objectId, back->Owner()->Id());
}

TEST_F(LayoutTest, OpacityGroupsMultiplyAndHiddenThingsAreNotDrawn) {
    RectTransform* panel = AddRect("panel", {300, 300});
    panel->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->Owner()->GetComponent<Image>()->SetAlpha(0.5f);
    // The panel's 0.25 is its image's 0.5 times its group's 0.5. The inner image's 0.25 is the
    // product of the two groups. An image's own alpha is not handed down, or the inner one would
    // come to 0.125.
    RectTransform* inner = AddRect("inner", {100, 100}, {}, panel->Owner());
    inner->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // An inactive object and a disabled image both drop out of the frame, which leaves two items.
    AddRect("hidden", {10, 10}, {}, inner->Owner())->Owner()->SetActive(false);
    AddRect("off", {10, 10}, {}, inner->Owner())->Owner()->GetComponent<Image>()->SetEnabled(false);
    const UiFrame frame = Ui().BuildFrame();
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_FLOAT_EQ(frame.items[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(frame.items[1].color.a, 0.25f);
}

TEST_F(LayoutTest, AMaskClipsDrawingAndTouches) {
    RectTransform* viewport = AddRect("viewport", {200, 200});
    viewport->Owner()->AddComponent<RectMask2D>();
    // Much taller than its 200 x 200 viewport: it reaches 500 above the centre while the mask ends
    // at 100. A touch at 90 therefore hits it, and one at 300 lies inside the rect but is cut off
    // by the mask.
    AddRect("long", {100, 1000}, {}, viewport->Owner());
    const UiFrame frame = Ui().BuildFrame();
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_TRUE(frame.items[1].clipped);
    EXPECT_EQ(frame.items[1].clip, (Rect{220, 468, 200, 200}));
    EXPECT_EQ(Ui().HitTest(At(0, 90)).graphic->Owner()->Name(), "long");
    EXPECT_EQ(Ui().HitTest(At(0, 300)).graphic, nullptr) << "the part outside the mask catches nothing";
}

TEST_F(LayoutTest, AGridPlacesCellsRowByRowFromTheUpperLeft) {
    RectTransform* panel = AddRect("panel", {160, 200}, {}, nullptr, false);
    auto* grid = panel->Owner()->AddComponent<GridLayoutGroup>();
    // The cell size replaces the icons' own 10 x 10, as the 50 x 50 rects below show.
    grid->SetCellSize({50, 50});
    grid->SetSpacing({0, 0});
    std::vector<RectTransform*> icons;
    for (int i = 0; i < 5; ++i) icons.push_back(AddRect("icon" + std::to_string(i), {10, 10}, {}, panel->Owner()));
    icons[4]->Owner()->SetActive(false);
    Ui().Layout();
    // Three 50-wide columns fit in 160; the panel's upper-left is at (240, 668).
    EXPECT_EQ(icons[0]->ScreenRect(), (Rect{240, 618, 50, 50}));
    EXPECT_EQ(icons[2]->ScreenRect(), (Rect{340, 618, 50, 50}));
    EXPECT_EQ(icons[3]->ScreenRect(), (Rect{240, 568, 50, 50}));

    grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
    // Two columns take 100 of the 160 units. Centring splits the remaining 60, so the first cell
    // starts at 240 + 30 = 270. The fourth icon then falls in the second row, second column.
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    Ui().Layout();
    EXPECT_EQ(icons[0]->ScreenRect(), (Rect{270, 618, 50, 50}));
    EXPECT_EQ(icons[3]->ScreenRect(), (Rect{320, 568, 50, 50}));
}

TEST_F(LayoutTest, AWorldSpaceCanvasGivesWorldCornersAndCatchesNothing) {
    SceneObject* label = SceneObject::Create("NameLabel");
    auto* world3d = label->AddComponent<Canvas>();
    world3d->SetRenderMode(CanvasRenderMode::WorldSpace);
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 50});
    label->GetTransform()->SetPosition({1, 2, 3});
    // At this scale the 200 x 50 rect measures 2 x 0.5 world units around (1, 2, 3), so x runs
    // from 0 to 2 and the top edge is at y = 2.25.
    label->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    label->AddComponent<Image>();
    const UiFrame frame = Ui().BuildFrame();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_TRUE(frame.items[0].worldSpace);
    EXPECT_NEAR(frame.items[0].worldCorners[0].x, 0.0f, 1e-4);   // top-left: 1 - 1
    EXPECT_NEAR(frame.items[0].worldCorners[0].y, 2.25f, 1e-4);
    EXPECT_NEAR(frame.items[0].worldCorners[2].x, 2.0f, 1e-4);
    // A ray through the screen centre finds no graphic, since a world space canvas takes no part
    // in hit testing.
    EXPECT_EQ(Ui().HitTest(At(0, 0)).graphic, nullptr);
}

}  // namespace
}  // namespace quill
