// Draws small scenes in a real window on a private Xvfb display (Mesa's software renderer) and
// checks the pictures: colours where the objects stand, blending, shadows, the UI layer
// with Japanese text, UI images with sprite textures, the --screenshot command's PNG, and
// window events as input.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <png.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "platform/assets/AssetRegistry.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/GameView.h"
#include "render/Recorder.h"
#include "render/SceneRenderer.h"
#include "render/TextureCache.h"
#include "render/UiPass.h"
#include "render/VirtualDisplay.h"
#include "render/Window.h"
#include "support/TempFolder.h"
#include "world/PreviewScene.h"

namespace quill::render {
namespace {

// Runs the renderer end to end and judges it by the pixels it produces. The suite shares one
// virtual display; each test opens a GameView on it, fills a World, draws it and samples the
// picture at points worked out from the camera or the canvas layout. Scene objects are created
// without naming a world, so the World is declared before them. Tests of the screenshot and
// recording commands close the fixture's view first, pass a scene builder and inspect the files
// written. Mouse, key and touch tests go through SDL's process-wide queue and empty it before they
// start.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The display lasts for the suite and the view for one test: gtest builds a new fixture object
// each time, so view_ closes with it.
class WindowRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Mesa reads this variable when it sets up its driver, so it has to be in place before the
        // first GL context is made.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        display_ = std::make_unique<VirtualDisplay>();
    }
    // Runs after the last test's fixture, and with it the last window, is gone, so no window
    // outlives its display.
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        // A skip returns from SetUp and keeps the test body from running, so view_ may stay null
        // here.
        if (!display_->Running()) GTEST_SKIP() << "no virtual display: " << display_->Problem();
        std::string error;
        // The display is known to be running at this point, so a view that does not open counts as
        // a failure and not as a skip.
        view_ = GameView::Open({kWidth, kHeight, true, false}, &error);
        ASSERT_NE(view_, nullptr) << error;
    }

    // A camera 10 units behind the origin looking down +z over a black sky.
    static Camera* LookForward() {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->SetTag(Camera::MainCameraTag);
        o->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = o->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        camera->fieldOfView = 60;
        return camera;
    }
    // `at` is the solid's centre: a box of size 2 at z = 0 has its near face at z = -1, the point
    // the tests sample. Each solid gets a material of its own, so changing one colour or blend
    // mode leaves the others alone.
    static MeshRenderer* Solid(Vector3 at, Vector3 size, Color color, MaterialBlend blend = MaterialBlend::Opaque,
                               PrimitiveShape shape = PrimitiveShape::Box) {
        SceneObject* o = SceneObject::Create("solid");
        o->GetTransform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->size = size;
        r->SetSharedMaterial(std::make_shared<RenderMaterial>("m", color, blend));
        return r;
    }
    // Where a world point lands in the picture (pixels from the top-left).
    static std::pair<int, int> PixelOf(const Camera& camera, Vector3 world) {
        // The cast keeps the aspect at 1.33; integer division of 160 by 120 would give 1. Viewport
        // y runs from 0 at the bottom to 1 at the top, so it is flipped: (0.5, 0.75) becomes pixel
        // (80, 30). Nothing is clamped, so the point must be in view.
        const Vector3 v = camera.WorldToViewportPoint(world, static_cast<float>(kWidth) / kHeight);
        return {static_cast<int>(v.x * kWidth), static_cast<int>((1 - v.y) * kHeight)};
    }

    static inline std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<GameView> view_;
};

struct Rgb {
    int r, g, b;
};
// Reads one pixel, with row 0 at the top, and leaves out its alpha. The position is not checked
// here, so callers keep it inside the picture.
Rgb At(const Image& image, std::pair<int, int> xy) {
    const uint8_t* p = image.At(xy.first, xy.second);
    return {p[0], p[1], p[2]};
}

TEST_F(WindowRenderTest, SolidsShowInTheirColoursWhereTheyStand) {
    World world;
    Camera* camera = LookForward();
    Solid({-2.5f, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    Solid({2.5f, 0, 0}, {2, 2, 2}, {0, 0, 1, 1}, MaterialBlend::Opaque, PrimitiveShape::Sphere);
    Solid({0, 2.5f, 0}, {1, 2, 1}, {0, 1, 0, 1}, MaterialBlend::Opaque, PrimitiveShape::Capsule);
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0, image, &error)) << error;
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    const Rgb sky = At(image, {2, 2});
    EXPECT_EQ(sky.r + sky.g + sky.b, 0);
    // The sample points lie on the solids' near surfaces. No Light is added to this world, so the
    // bounds ask for a clear hue and not for an exact brightness.
    const Rgb red = At(image, PixelOf(*camera, {-2.5f, 0, -1}));
    EXPECT_GT(red.r, 80);
    EXPECT_LT(red.g + red.b, 20);
    const Rgb blue = At(image, PixelOf(*camera, {2.5f, 0, -1}));
    EXPECT_GT(blue.b, 80);
    EXPECT_LT(blue.r + blue.g, 20);
    const Rgb green = At(image, PixelOf(*camera, {0, 2.5f, -0.5f}));
    EXPECT_GT(green.g, 80);
    EXPECT_LT(green.r + green.b, 20);
    // One opaque part for each of the three solids, so none was dropped or drawn in the blended
    // pass.
    EXPECT_EQ(view_->Scene().LastFrame().opaqueParts, 3);
}

TEST_F(WindowRenderTest, FadeAndTransparentSurfacesBlendOverWhatIsBehind) {
    World world;
    Camera* camera = LookForward();
    // The green slabs stand at z = 2, behind the red panes at z = -2 as seen from the camera at z
    // = -10.
    Solid({-2, 0, 2}, {3, 3, 0.5f}, {0, 1, 0, 1});
    Solid({2, 0, 2}, {3, 3, 0.5f}, {0, 1, 0, 1});
    Solid({-2, 0, -2}, {2, 2, 0.2f}, {1, 0, 0, 0.5f}, MaterialBlend::Fade);
    Solid({2, 0, -2}, {2, 2, 0.2f}, {1, 0, 0, 0.25f}, MaterialBlend::Transparent);
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0, image, &error)) << error;
    // Red over green: both show through.
    for (const Vector3 at : {Vector3(-2, 0, -3), Vector3(2, 0, -3)}) {
        // The sampled line has to cross both surfaces. The point at x = 2, 7 units from the
        // camera, has a slope of 2 / 7 = 0.286; the pane's near face reaches 3 / 7.9 = 0.38 and
        // the slab's 3.5 / 11.75 = 0.298. Moving either one can make the line miss the slab.
        const Rgb mixed = At(image, PixelOf(*camera, at));
        EXPECT_GT(mixed.r, 15) << at.x;
        EXPECT_GT(mixed.g, 15) << at.x;
    }
    const Rgb fade = At(image, PixelOf(*camera, {-2, 0, -3}));
    const Rgb transparent = At(image, PixelOf(*camera, {2, 0, -3}));
    // With ordinary alpha blending the 0.5 pane lets half of the green through and the 0.25 pane
    // three quarters, so the first must show more red and less green.
    EXPECT_GT(fade.r, transparent.r);  // alpha 0.5 against 0.25
    EXPECT_LT(fade.g, transparent.g);
    EXPECT_EQ(view_->Scene().LastFrame().transparentParts, 2);
}

TEST_F(WindowRenderTest, AFigureCastsItsShadowOnTheBoxBelowAlongTheSunlight) {
    World world;
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag(Camera::MainCameraTag);
    // High up and looking down, so that the top of the box, where the shadow falls, is in view.
    cam->GetTransform()->SetPosition({0, 8, -6});
    cam->GetTransform()->LookAt({0, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    SceneObject* sun = SceneObject::Create("sun");
    sun->GetTransform()->SetEulerAngles({90, 0, 0});  // straight down: the shadow lies under the figure
    sun->AddComponent<Light>();
    Solid({0, -0.5f, 0}, {8, 1, 8}, {0.8f, 0.8f, 0.8f, 1});
    SceneObject* figure = SceneObject::Create("figure");
    figure->GetTransform()->SetPosition({-2, 1.5f, 0});  // in the air above the box
    auto* body = figure->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMaterial(std::make_shared<RenderMaterial>("body", Color{1, 0, 0, 1}));
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0, image, &error)) << error;
    const Rgb lit = At(image, PixelOf(*camera, {2, 0, 2}));
    // This is the point of the box's top face straight below the figure. From the camera at (0, 8,
    // -6) the line to it passes z = -1.1 at height 1.5, on the camera's side of the figure's
    // position, so the picture can show the box there and not the body.
    const Rgb shade = At(image, PixelOf(*camera, {-2, 0, 0}));
    // The sums run from 0 to 765. Shade has to be more than 60 darker, twice the difference of 30
    // allowed between two unshadowed points.
    EXPECT_LT(shade.r + shade.g + shade.b, lit.r + lit.g + lit.b - 60);
    // Beside the figure the box is as bright as anywhere else.
    const Rgb beside = At(image, PixelOf(*camera, {-2, 0, 2.5f}));
    EXPECT_NEAR(beside.r + beside.g + beside.b, lit.r + lit.g + lit.b, 30);
    EXPECT_GE(view_->Scene().LastFrame().shadowCasters, 2);  // the box and the figure
}

TEST_F(WindowRenderTest, TheUiLayerDrawsOverTheSceneWithJapaneseGlyphs) {
    ASSERT_TRUE(view_->Ui().HasJapaneseGlyphs()) << view_->Ui().FontProblem();
    // The layer runs when the frame is drawn, not here. It captures nothing, so nothing in this
    // test has to outlive the call for its sake.
    view_->Ui().AddLayer([](ImDrawList& list, float, float) {
        list.AddRectFilled({0, 0}, {40, 30}, IM_COL32(255, 0, 255, 255));
        list.AddRectFilled({50, 60}, {150, 110}, IM_COL32(0, 0, 0, 255));
        list.AddText({55, 70}, IM_COL32(255, 255, 255, 255), "設定");
    });
    World world;
    // Neither the sky nor the box has any red, so red in the picture can come from the UI layer
    // alone.
    LookForward()->backgroundColor = {0, 0.5f, 0, 1};
    Solid({0, 0, 0}, {20, 20, 1}, {0, 0, 1, 1});  // the UI covers the scene
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0, image, &error)) << error;
    const Rgb corner = At(image, {5, 5});
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 255);
    int inked = 0, white = 0;
    // The scan stays two pixels inside the black rectangle, which spans 50 to 150 by 60 to 110, so
    // neither its edges nor the scene behind are counted.
    for (int y = 62; y < 108; ++y)
        for (int x = 52; x < 148; ++x) {
            const Rgb p = At(image, {x, y});
            if (p.r > 128) ++inked;
            // A stroke pixel with a coloured fringe would count as inked but not as white, and the
            // two totals would differ.
            if (p.r > 128 && p.g > 128 && p.b > 128) ++white;
        }
    EXPECT_GT(inked, 30);  // the two glyphs drew strokes
    EXPECT_EQ(white, inked);  // in the text's white, blended by the glyphs' coverage
    EXPECT_NE(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(0x8A2D), nullptr);  // 設 is in the atlas
}

TEST_F(WindowRenderTest, TheScreenshotCommandWritesTheFrameAtTheGameTime) {
    view_.reset();  // the command opens its own window
    test::TempFolder folder;
    const std::string file = (folder.path() / "shot.png").string();
    // The builder is handed over and not called here, because this test has no World of its own to
    // build into. A result of 0 means success.
    ASSERT_EQ(RunScreenshot(file, 1.0, kWidth, kHeight, [] { BuildPreviewScene(); return SceneHolder(); }), 0);
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb_image deliver RGB whatever the PNG stores, so a pixel is three bytes
    // below; `channels` would report the file's own count.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    std::set<int> colours;
    // Packs each pixel into one number, 0xRRGGBB, so that the set counts distinct colours.
    for (int i = 0; i < w * h; ++i) colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    // The samples are pixel (2, 2) and, three rows up from the bottom edge at mid-width, pixel
    // (80, 117).
    const stbi_uc* top = &pixels[(2 * w + 2) * 3];
    const stbi_uc* bottom = &pixels[((h - 3) * w + w / 2) * 3];
    EXPECT_GT(top[2], top[0]);            // sky at the top corner: blue over red
    EXPECT_GT(bottom[1], bottom[2]);      // runway at the bottom: green over blue
    EXPECT_GT(colours.size(), 50u);       // not blank
    stbi_image_free(pixels);
}

// The command's PNG of a small scene of its own: each solid in its colour where it stands, and
// the black sky around them.
TEST_F(WindowRenderTest, TheScreenshotPngShowsASmallSceneInItsColoursWhereTheyStand) {
    view_.reset();
    test::TempFolder folder;
    const std::string file = (folder.path() / "scene.png").string();
    // `pixel` stays empty at first: it depends on the camera, which exists only once the builder
    // has run.
    struct Expected {
        const char* what;
        Vector3 at;
        Rgb colour;
        std::pair<int, int> pixel;
    };
    std::vector<Expected> expected = {
        {"red box", {-2.5f, 0, -1}, {255, 0, 0}, {}},
        {"blue sphere", {2.5f, 0, -1}, {0, 0, 255}, {}},
        {"green cylinder", {0, 2.5f, -0.5f}, {0, 255, 0}, {}},
        {"sky", {0, -3, 0}, {0, 0, 0}, {}},
    };
    // Works out the sample pixels while the camera is at hand and stores them through the
    // reference, so the checks after the command need nothing from its scene. `expected` must
    // therefore outlive the call.
    const auto build = [&expected] {
        const Camera* camera = LookForward();
        Solid({-2.5f, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
        Solid({2.5f, 0, 0}, {2, 2, 2}, {0, 0, 1, 1}, MaterialBlend::Opaque, PrimitiveShape::Sphere);
        Solid({0, 2.5f, 0}, {1, 2, 1}, {0, 1, 0, 1}, MaterialBlend::Opaque, PrimitiveShape::Cylinder);
        for (Expected& e : expected) e.pixel = PixelOf(*camera, e.at);
        return SceneHolder();
    };
    ASSERT_EQ(RunScreenshot(file, 0.5, kWidth, kHeight, build), 0);
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    for (const Expected& e : expected) {
        // Rows follow each other from the top without padding, three bytes a pixel: (row * width +
        // column) * 3.
        const stbi_uc* p = &pixels[(e.pixel.second * w + e.pixel.first) * 3];
        // Lit faces are darker than the material's colour, never of another hue.
        const Rgb got{p[0], p[1], p[2]};
        // A wanted channel must exceed 80 and an unwanted one stay below 20. For red, (140, 5, 5)
        // passes and (140, 60, 5) does not; for the sky all three channels must be dark.
        const auto channelOk = [](int want, int have) { return want > 0 ? have > 80 : have < 20; };
        EXPECT_TRUE(channelOk(e.colour.r, got.r) && channelOk(e.colour.g, got.g) && channelOk(e.colour.b, got.b))
            << e.what << " at " << e.pixel.first << "," << e.pixel.second << ": " << got.r << " " << got.g << " " << got.b;
    }
    stbi_image_free(pixels);
}

// What ffprobe reads of a video: its frame count (decoded, not guessed) and its length.
struct Probe {
    // Both values stay at -1, which no expected count or length can equal, if ffprobe does not
    // start or does not print the matching line.
    long frames = -1;
    double seconds = -1;
};
// Starts ffprobe through the shell and picks two key=value lines out of its output. The file name
// stands between single quotes, so it must not contain one itself.
Probe ProbeVideo(const std::string& file) {
    Probe p;
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=nb_read_frames -show_entries format=duration -of default=nw=1 '" + file + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return p;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const std::string text(line);
        // rfind from position 0 can match only at the start of the line, which makes it a prefix
        // test. 15 and 9 are the lengths of the two prefixes, so the conversion begins right at
        // the number and stops at the line's end.
        if (text.rfind("nb_read_frames=", 0) == 0) p.frames = std::atol(text.c_str() + 15);
        if (text.rfind("duration=", 0) == 0) p.seconds = std::atof(text.c_str() + 9);
    }
    pclose(pipe);
    return p;
}

TEST_F(WindowRenderTest, ARecordingHasOneFrameForEachFixedFrameWhateverTheMachinesSpeed) {
    // The shell's result is non-zero if either tool is absent. Both are needed: one to write the
    // video, the other to measure it.
    if (std::system("command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null") != 0)
        GTEST_SKIP() << "no ffmpeg / ffprobe (make deps)";
    view_.reset();  // the command opens its own window
    test::TempFolder folder;
    RecordSettings settings;
    // Both outputs are requested, so a single run has to deliver the same 45 frames to the video
    // and to the folder.
    settings.videoFile = (folder.path() / "run.mp4").string();
    settings.framesDir = (folder.path() / "frames").string();
    settings.seconds = 1.5;
    settings.width = 160;
    settings.height = 284;
    ASSERT_EQ(RunRecording(settings, [] { BuildPreviewScene(); return SceneHolder(); }), 0);
    const Probe video = ProbeVideo(settings.videoFile);
    // The count follows from the fixed step and not from real time, so a slow software renderer
    // neither drops nor repeats frames.
    EXPECT_EQ(video.frames, 45);  // 1.5 s at 30 frames a second
    EXPECT_NEAR(video.seconds, 1.5, 1e-3);
    // The distance to the end iterator counts the folder's entries. With 45 entries and the last
    // one named 00045, numbering starts at 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.framesDir), std::filesystem::directory_iterator()), 45);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "frames" / "frame_00045.png"));
    // Nothing to write to, or no length: refused.
    EXPECT_EQ(RunRecording(RecordSettings{}, [] { return SceneHolder(); }), 2);
    // Only the length changes, so settings that have just worked are now refused because of it.
    settings.seconds = 0;
    EXPECT_EQ(RunRecording(settings, [] { return SceneHolder(); }), 2);
}

TEST_F(WindowRenderTest, TheScreenshotCommandRefusesWhatItCannotDo) {
    view_.reset();
    test::TempFolder folder;
    struct Case {
        const char* what;
        std::string file;
        double at;
    };
    // NaN makes every ordered comparison false, so a simple check against an upper limit would let
    // it through; that is why it stands beside the time that is merely too large.
    const Case cases[] = {
        {"no file name", "", 1},
        {"a time that is not a number", (folder.path() / "nan.png").string(), std::nan("")},
        {"a time past the longest capture", (folder.path() / "late.png").string(), 1e9},
        {"a folder that does not exist", (folder.path() / "missing" / "x.png").string(), 0.1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunScreenshot(c.file, c.at, kWidth, kHeight, [] { BuildPreviewScene({20, 1}); return SceneHolder(); }), 2) << c.what;
        // A refusal must leave no file behind, even where the folder exists. The first case has no
        // name to look for.
        if (!c.file.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.file)) << c.what;
        }
    }
}

TEST_F(WindowRenderTest, ACaptureGivesUpWhenGameTimeStandsStill) {
    World world;
    LookForward();
    // A scale of 0 holds the game clock still however many frames run, so the 2 s asked for never
    // arrive. The capture has to notice this and return with a reason, or it would loop without
    // end.
    Time::SetTimeScale(0);
    Image image;
    std::string error;
    EXPECT_FALSE(view_->Capture(world, 2, image, &error));
    EXPECT_NE(error.find("stood still"), std::string::npos) << error;
}

TEST_F(WindowRenderTest, ACaptureCanCountItsTimeFromALaterStartOrGiveUpWaiting) {
    World world;
    LookForward();
    Image image;
    std::string error;
    // The clock starts at the first frame the start holds (here 1 s of game time in).
    CaptureStart later;
    // The small allowance covers rounding: frame steps added up may land just below 1.0, which
    // would otherwise start the clock a frame late.
    later.started = [&world] { return world.Clock().time >= 1.0 - 1e-6; };
    ASSERT_TRUE(view_->Capture(world, 0.5, image, &error, later)) << error;
    // The 0.5 s count from the start at 1 s, so the world's clock ends at 1.5.
    EXPECT_NEAR(world.Clock().time, 1.5, 1e-4);

    // A start that can never come: what `stopped` says ends the wait.
    CaptureStart never;
    never.started = [] { return false; };
    int frames = 0;
    // An empty string means keep waiting. The eleventh call returns the notice, which has to come
    // back unchanged as the capture's error, line break included.
    never.stopped = [&frames] { return ++frames > 10 ? std::string("Notice\nPlease update") : std::string(); };
    EXPECT_FALSE(view_->Capture(world, 0.5, image, &error, never));
    EXPECT_EQ(error, "Notice\nPlease update");

    // Or the wait's bound in real time.
    never.stopped = {};
    // With `stopped` cleared and `started` still answering false, this bound of 50 ms is what ends
    // the wait.
    never.longestWaitSeconds = 0.05;
    EXPECT_FALSE(view_->Capture(world, 0.5, image, &error, never));
    EXPECT_NE(error.find("did not come"), std::string::npos) << error;
}

// Puts an event on SDL's queue as the window system would.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

// Positions are window pixels with y from the top, as SDL reports them. In this namespace the
// function's name hides the UI component, so that one is written quill::Button further down.
SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse, touch positions are fractions of the window from 0 to 1, again with y from the
// top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(WindowRenderTest, WindowEventsFeedThePointerAndKeysInScreenCoordinates) {
    Window& window = view_->GetWindow();
    WindowInput input;
    // Pumping first brings in what the window system still holds, such as events from opening the
    // window; the flush then removes it all. Without the pump those events could turn up among the
    // ones pushed below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    // BeginFrame clears what lasts a single frame, such as pointerDown and keysDown, and keeps
    // pointerHeld. It must come before PumpEvents, which fills in the new frame; the other way
    // round, fresh events would be lost.
    input.BeginFrame();
    window.PumpEvents(input);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerHeld);
    // A y of 20 from the top becomes 120 - 20 = 100 from the bottom.
    EXPECT_EQ(input.pointerPosition, Vector2(10, kHeight - 20));  // origin bottom-left
    EXPECT_EQ(input.keysDown, (std::vector<std::string>{"Escape"}));

    input.BeginFrame();  // the next frame: still held, nothing new
    window.PumpEvents(input);
    EXPECT_FALSE(input.pointerDown);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_TRUE(input.keysDown.empty());

    Push(Button(SDL_MOUSEBUTTONUP, 30, 40));
    input.BeginFrame();
    window.PumpEvents(input);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);

    // Touch: the first finger steers; a second finger changes nothing until the first lifts.
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // Finger 8 comes and goes while finger 7 rests. If it were followed, the position would move
    // to (144, 12) or pointerUp would be set.
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Push(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    input.BeginFrame();
    window.PumpEvents(input);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_FALSE(input.pointerUp);
    // 0.25 from the top is 0.75 from the bottom, so the point is (80, 90).
    EXPECT_EQ(input.pointerPosition, Vector2(kWidth * 0.5f, kHeight * 0.75f));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    input.BeginFrame();
    window.PumpEvents(input);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    input.BeginFrame();
    window.PumpEvents(input);
    EXPECT_TRUE(input.focusLost);
    // No events are pumped this time: BeginFrame alone has to clear the flag.
    input.BeginFrame();
    EXPECT_FALSE(input.focusLost);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    input.BeginFrame();
    window.PumpEvents(input);
    EXPECT_TRUE(input.quitRequested);
}

// A game controller plugged in while the game runs steers through the stick axes: the window
// opens it as it arrives and feeds its left stick to the input layer. SDL's virtual controller
// stands in for a real one.
TEST_F(WindowRenderTest, APluggedInControllersStickReachesTheStickAxes) {
    // The test starts no SDL subsystem itself, so this asks whether opening the view has brought
    // up controller support.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game-controller support";
    // The test's window is hidden, so it never has the focus SDL wants before it reports sticks.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The controller is attached after the view has opened, so the window learns of it from an
    // arrival event while it is running.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    World world;
    LookForward();
    view_->Frame(world, 1.0f / 30.0f);  // the controller arrives and is opened
    // SDL finds a joystick by its instance ID only while it is open. The test never opens it, so a
    // non-null result shows that the window did.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr) << "the window did not open the controller";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL counts downwards as positive, so 16384 / 32767 reads as -0.5 on the vertical axis.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 16384);  // half way down
    // Turns the values just set into motion events, which the next Frame picks up.
    SDL_JoystickUpdate();
    view_->Frame(world, 1.0f / 30.0f);
    EXPECT_NEAR(Input::GetAxis("HorizontalStick"), 1.0f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("VerticalStick"), -0.5f, 1e-3f);

    // The stick is still deflected when the device goes away, so the zeros below come from the
    // removal. `joystick` is not used after this.
    SDL_JoystickDetachVirtual(device);
    view_->Frame(world, 1.0f / 30.0f);
    EXPECT_EQ(Input::GetAxis("HorizontalStick"), 0.0f);
    EXPECT_EQ(Input::GetAxis("VerticalStick"), 0.0f);
}

// The UI model drawn by the window: images in their colours, a half fill, and a click made with
// the window's mouse reaching the button through the input layer.
TEST_F(WindowRenderTest, TheUiModelDrawsAndTheWindowMouseClicksItsButtons) {
    World world;
    LookForward();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Positions are offsets from the canvas centre, one unit to the pixel: {-40, 0} puts the
    // square's centre at 80 - 40 = 40 across and 60 down, which is where the mouse clicks.
    const auto addImage = [&](const char* name, Vector2 position, Color color) {
        SceneObject* o = SceneObject::Create(name, canvas->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition(position);
        auto* image = o->AddComponent<quill::Image>();
        image->SetColor(color);
        return o;
    };
    SceneObject* red = addImage("red", {-40, 0}, {1, 0, 0, 1});
    int clicks = 0;
    red->AddComponent<quill::Button>()->OnClick().AddListener([&] { ++clicks; });
    auto* half = addImage("half", {40, 0}, {0, 1, 0, 1})->GetComponent<quill::Image>();
    // The image is centred on x = 120 and spans 100 to 140. Half filled from the left it is drawn
    // up to 120, so the samples at 108 and 132 fall on either side of the cut.
    half->SetType(ImageType::Filled);
    half->SetFillMethod(FillMethod::Horizontal);
    half->SetFillOrigin(FillOrigin::Left);
    half->SetFillAmount(0.5f);

    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Press and release go in at the same spot in separate frames, and together they must count as
    // one click. One more frame runs before the count is read, which would also show a click that
    // repeats.
    Push(Button(SDL_MOUSEBUTTONDOWN, 40, 60));
    view_->Frame(world, 1.0f / 30.0f);
    Push(Button(SDL_MOUSEBUTTONUP, 40, 60));
    view_->Frame(world, 1.0f / 30.0f);
    view_->Frame(world, 1.0f / 30.0f);
    EXPECT_EQ(clicks, 1);

    const Image image = view_->DrawOffscreen();
    const Rgb onRed = At(image, {40, 60});
    EXPECT_GT(onRed.r, 200);
    EXPECT_LT(onRed.g + onRed.b, 20);
    const Rgb filled = At(image, {108, 60});
    EXPECT_GT(filled.g, 200);
    EXPECT_LT(filled.r + filled.b, 20);
    const Rgb unfilled = At(image, {132, 60});
    EXPECT_LT(unfilled.r + unfilled.g + unfilled.b, 20);
}

// ---- UI images with sprite textures ----------------------------------------------------------

// Writes a PNG of `width` x `height` pixels whose colour at (x, y) (y from the top) is `colour`.
template <class ColourAt>
void WritePngFile(const std::filesystem::path& file, int width, int height, ColourAt colour) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The pointer advances with x and is never reset at the end of a row, because rows are packed
    // without padding and run from the top down.
    uint8_t* pixel = rgba.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += 4) {
            const Rgb c = colour(x, y);
            pixel[0] = uint8_t(c.r);
            pixel[1] = uint8_t(c.g);
            pixel[2] = uint8_t(c.b);
            pixel[3] = 255;
        }
    png_image image{};
    // libpng's simplified interface expects a zeroed struct with its version filled in before the
    // call.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The stride of 0 stands for packed rows, and a non-zero result means success. ASSERT macros
    // return from the function they are in, which is why this helper returns void.
    ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr), 0) << image.message;
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller loads the file.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// An overlay canvas (one canvas unit to the pixel) over a black sky, with images placed by
// their top-left corner in window pixels.
class SpriteUi {
public:
    // Creates the camera and the canvas at once, so a World must already exist when a SpriteUi is
    // declared.
    SpriteUi() {
        BlackSky();
        canvas_ = SceneObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    // Turns a top-left corner with y down into the offset of the image's centre from the canvas
    // centre with y up. For Add(8, 8, 32, 32) that is x = 8 + 16 - 80 = -56 and y = 60 - (8 + 16)
    // = 36.
    quill::Image* Add(float x, float y, float width, float height, SpriteRef sprite, Color color = {1, 1, 1, 1}) {
        SceneObject* o = SceneObject::Create("image", canvas_->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({x + width / 2 - kWidth / 2.0f, kHeight / 2.0f - (y + height / 2)});
        auto* image = o->AddComponent<quill::Image>();
        image->SetSprite(std::move(sprite));
        image->SetColor(color);
        return image;
    }

private:
    static void BlackSky() {
        // The camera is left where it is created: it only has to supply the black sky, as these
        // tests add no solids.
        SceneObject* o = SceneObject::Create("Main Camera");
        o->SetTag(Camera::MainCameraTag);
        o->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    }
    SceneObject* canvas_ = nullptr;
};

// What a picture should show at a pixel (from the top-left), and why.
struct Sample {
    std::pair<int, int> at;
    Rgb colour;
    std::string what;
};
// Allows 3 steps of 255 on each channel, enough for rounding in tint and blending but far too
// little to confuse two of the test colours.
void ExpectColours(const Image& image, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        const Rgb got = At(image, s.at);
        const std::string where = s.what + " at " + std::to_string(s.at.first) + "," + std::to_string(s.at.second);
        EXPECT_NEAR(got.r, s.colour.r, 3) << where;
        EXPECT_NEAR(got.g, s.colour.g, 3) << where;
        EXPECT_NEAR(got.b, s.colour.b, 3) << where;
    }
}

TEST_F(WindowRenderTest, AnImageWithASpriteShowsItsTextureTintedAndCutByItsFill) {
    test::TempFolder folder;
    // Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    WritePngFile(folder.path() / "Quads.png", 4, 4, [](int x, int y) {
        return y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
    });
    // The sprite's rect counts y from the bottom of the texture, while the PNG above is written
    // from the top. So [2, 0, 2, 2] is the bottom-right quadrant, the white one.
    WriteText(folder.path() / "Corner.json", R"({"kind": "sprite", "texture": "Quads", "rect": [2, 0, 2, 2]})");
    AssetRegistry registry(folder.path());
    // The texture cache is given the address of a local object, so the registry has to stay alive
    // for as long as this test draws.
    view_->Textures().SetRegistry(&registry);
    const SpriteRef quads = registry.LoadSprite("Quads");
    const SpriteRef corner = registry.LoadSprite("Corner");
    ASSERT_TRUE(quads && corner) << registry.LastError();

    World world;
    SpriteUi ui;
    ui.Add(8, 8, 32, 32, quads);
    // White times the tint at alpha 0.5 over black gives 255 * 0.5 = 128 red, 255 * 0.5 * 0.5 = 64
    // green and no blue, the same across the whole image.
    ui.Add(48, 8, 32, 32, corner, {1, 0.5f, 0, 0.5f});  // tinted, half see-through over black
    quill::Image* linear = ui.Add(88, 8, 32, 32, quads);
    linear->SetType(ImageType::Filled);
    linear->SetFillMethod(FillMethod::Horizontal);
    linear->SetFillOrigin(FillOrigin::Left);
    // Keeps 24 of the 32 pixels, x from 88 to 112: 108 is drawn and 116 is black. The seam between
    // the quadrants stays at 104, the middle of the full image.
    linear->SetFillAmount(0.75f);
    quill::Image* radial = ui.Add(128, 8, 32, 32, quads);
    radial->SetType(ImageType::Filled);
    radial->SetFillMethod(FillMethod::Radial360);
    radial->SetFillOrigin(FillOrigin::RadialBottom);
    radial->SetFillAmount(0.5f);  // clockwise from the bottom: the left half
    // The box is 64 x 32, so the square takes x from 24 to 56 and leaves 16 pixels free on each
    // side; the samples at 12 and 68 lie in those bands.
    ui.Add(8, 56, 64, 32, quads)->SetPreserveAspect(true);  // the square sprite, centred
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0, image, &error)) << error;

    ExpectColours(image, {
        {{16, 16}, kRed, "whole sprite, top-left"},
        {{32, 16}, kGreen, "whole sprite, top-right"},
        {{16, 32}, kBlue, "whole sprite, bottom-left"},
        {{32, 32}, kWhite, "whole sprite, bottom-right"},
        {{56, 16}, {128, 64, 0}, "the white corner, tinted orange at half alpha"},
        {{72, 32}, {128, 64, 0}, "the white corner, tinted orange at half alpha"},
        {{92, 32}, kBlue, "horizontal fill, kept part"},
        {{99, 16}, kRed, "horizontal fill, the texture cut, not squeezed"},
        {{108, 16}, kGreen, "horizontal fill, kept part"},
        {{116, 16}, kBlack, "horizontal fill, cut away"},
        {{136, 16}, kRed, "radial fill, kept half"},
        {{136, 32}, kBlue, "radial fill, kept half"},
        {{152, 16}, kBlack, "radial fill, swept away"},
        {{152, 32}, kBlack, "radial fill, swept away"},
        {{32, 64}, kRed, "preserved aspect, top-left"},
        {{48, 80}, kWhite, "preserved aspect, bottom-right"},
        {{12, 72}, kBlack, "preserved aspect, spare space left"},
        {{68, 72}, kBlack, "preserved aspect, spare space right"},
    });
    EXPECT_EQ(view_->Textures().Loaded(), 1u);  // one image file behind both sprites
    EXPECT_TRUE(view_->Textures().Problems().empty());
}

TEST_F(WindowRenderTest, ASlicedImageKeepsItsBordersAndStretchesItsMiddle) {
    test::TempFolder folder;
    // 12 x 12: red corners, green edges, a blue middle; borders of 4 pixels, shown 5 times as
    // large (20 pixels a unit against the canvas's 100).
    WritePngFile(folder.path() / "Frame.png", 12, 12, [](int x, int y) {
        // Pixels 0 to 3 and 8 to 11 are border along each axis. Border on both axes makes a
        // corner, on one axis an edge, on neither the middle.
        const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
    });
    WriteText(folder.path() / "Panel.json",
              R"({"kind": "sprite", "texture": "Frame", "pixelsPerUnit": 20, "border": [4, 4, 4, 4]})");
    AssetRegistry registry(folder.path());
    view_->Textures().SetRegistry(&registry);
    const SpriteRef panel = registry.LoadSprite("Panel");
    ASSERT_TRUE(panel) << registry.LastError();

    World world;
    SpriteUi ui;
    // The panel covers x from 20 to 140 and y from 30 to 110, so its top-left corner ends at (40,
    // 50). A plain stretch would make corners a third of the width, up to x = 60, and (50, 40)
    // would be red and not green.
    ui.Add(20, 30, 120, 80, panel)->SetType(ImageType::Sliced);  // corners of 20 x 20 pixels
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0, image, &error)) << error;
    ExpectColours(image, {
        {{30, 40}, kRed, "top-left corner"},
        {{130, 100}, kRed, "bottom-right corner"},
        {{50, 40}, kGreen, "top edge, where a stretched image would still be corner"},
        {{30, 70}, kGreen, "left edge, stretched"},
        {{60, 60}, kBlue, "middle, stretched"},
        {{80, 70}, kBlue, "middle, stretched"},
    });
}

TEST_F(WindowRenderTest, ASpriteWhoseImageCannotBeReadDrawsAsItsColourAndIsReportedOnce) {
    test::TempFolder folder;
    WritePngFile(folder.path() / "Good.png", 2, 2, [](int, int) { return kWhite; });
    // A PNG whose header reads (the registry takes its size) but whose pixels are lost.
    std::ifstream good(folder.path() / "Good.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Keeping 40
    // leaves the size readable and breaks off inside the next chunk.
    bytes.resize(40);
    bytes += "not the image data at all";
    WriteText(folder.path() / "Damaged.png", bytes);
    AssetRegistry registry(folder.path());
    view_->Textures().SetRegistry(&registry);
    auto missing = std::make_shared<Sprite>();  // a code-built sprite of an image nobody shipped
    missing->texture = "Textures/Missing";
    // This sprite does not pass through the registry, so its size and rect are filled in by hand.
    missing->textureWidth = missing->textureHeight = 8;
    missing->rect = {0, 0, 8, 8};
    struct Case {
        SpriteRef sprite;
        const char* path;
    };
    const Case cases[] = {{registry.LoadSprite("Damaged"), "Damaged"}, {missing, "Textures/Missing"}};
    // Only the first sprite comes from the registry and could be null: a readable header has to be
    // enough to load it.
    ASSERT_TRUE(cases[0].sprite) << registry.LastError();

    World world;
    SpriteUi ui;
    // The images start at x = 8 and 56, so their centres are at 24 and 72, the points sampled
    // below.
    for (size_t i = 0; i < std::size(cases); ++i) ui.Add(8 + 48.0f * i, 8, 32, 32, cases[i].sprite, {0, 1, 1, 1});
    Image image;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0.2, image, &error)) << error;  // several frames
    // One entry for each sprite, although several frames have drawn them both. The loop pairs
    // entry i with case i, so it also relies on problems being listed in drawing order.
    ASSERT_EQ(view_->Textures().Problems().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Without a texture the image is filled with its plain colour {0, 1, 1, 1}, so the centre
        // shows (0, 255, 255).
        ExpectColours(image, {{{24 + 48 * static_cast<int>(i), 24}, {0, 255, 255}, cases[i].path}});
        EXPECT_NE(view_->Textures().Problems()[i].find(std::string("\"") + cases[i].path + "\""), std::string::npos)
            << view_->Textures().Problems()[i];
    }
    // An image that failed to load leaves no texture in the count.
    EXPECT_EQ(view_->Textures().Loaded(), 0u);
}

}  // namespace
}  // namespace quill::render
