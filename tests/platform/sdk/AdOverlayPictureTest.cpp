// The ad stand-in's screens as a person sees them: drawn by the renderer in a real window on a
// private Xvfb display (skipped when there is none).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/sdk/AdMediationSdk.h"
#include "render/GameView.h"
#include "render/Screenshot.h"
#include "support/PictureDisplay.h"

namespace quill {
namespace {

class AdOverlayPictureTest : public test::PictureDisplay<::testing::Test> {
protected:
    void SetUp() override {
        if (!DisplayRunning()) GTEST_SKIP() << DisplayProblem();
        std::string error;
        view_ = OpenView(320, 568, &error);
        ASSERT_NE(view_, nullptr) << error;
    }
    static int Brightness(const render::Image& image, int x, int y) {
        const uint8_t* p = image.At(x, y);
        return p[0] + p[1] + p[2];
    }

    std::unique_ptr<render::GameView> view_;
};

TEST_F(AdOverlayPictureTest, AnInterstitialCoversTheScreenAndItsCloseButtonAppearsInTheCorner) {
    World world;
    AdMediationSdk& sdk = world.System<AdMediationSdk>();
    AdSdkSettings settings;
    settings.interstitial.loadSeconds = 0.1;
    settings.interstitial.durationSeconds = 1.0;
    settings.banner.loadSeconds = 0.1;
    sdk.Configure(settings);
    sdk.LoadInterstitial("inter");
    world.RunFor(0.3);
    sdk.ShowInterstitial("inter");

    render::Image during, after;
    std::string error;
    ASSERT_TRUE(view_->Capture(world, 0.5, during, &error)) << error;
    ASSERT_TRUE(view_->Capture(world, 1.5, after, &error)) << error;
    if (const char* out = getenv("QR_AD_PICTURE")) render::WritePng(out, after, nullptr);

    // The corner where the close button goes (88 canvas units, 24 from the edges, at half
    // scale: pixels 264..308 from the left, 12..56 from the top), beside its "X": dark backdrop
    // while the ad runs, the light button once it has run its time.
    const int x = 270, y = 16;
    EXPECT_LT(Brightness(during, x, y), 120);
    EXPECT_GT(Brightness(after, x, y), 500);
    EXPECT_LT(Brightness(after, 20, 540), 120) << "the backdrop covers the screen";
}

}  // namespace
}  // namespace quill
