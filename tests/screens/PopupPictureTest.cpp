// The result and reward popups as a player sees them: drawn by the renderer in a real window on
// a private Xvfb display (skipped when there is none). QR_POPUP_PICTURES=<folder> keeps the
// pictures (clear-roulette.png, game-over.png, skin-reveal.png, treasure-box.png).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <memory>
#include <string>

#include "render/GameView.h"
#include "render/Screenshot.h"
#include "support/PictureDisplay.h"
#include "screens/result/ClearPopup.h"
#include "screens/result/GameOverPopup.h"
#include "screens/reward/SelectBoxPopup.h"
#include "screens/reward/SkinRewardPopup.h"
#include "screens/ResultPopupSupport.h"
#include "services/SkinService.h"

namespace quill {
namespace {

class PopupPictures : public test::PictureDisplay<test::ResultPopupTest> {
protected:
    void SetUp() override {
        if (!DisplayRunning()) GTEST_SKIP() << DisplayProblem();
        test::ResultPopupTest::SetUp();
        std::string error;
        view_ = OpenView(640, 1136, &error);
        ASSERT_NE(view_, nullptr) << error;
        for (int i = 1; i <= 9; ++i) {
            BoxCoinEntity row;
            row.Id = i;
            row.Coin = 50 * i;
            data.model.BoxCoinList.push_back(row);
        }
        data.model.SkinList = {test::Skin(1, SkinType::Normal, 0), test::Skin(2, SkinType::Normal, 1)};
        data.model.SkinList[1].Name = "Ninja";
    }
    void TearDown() override {
        view_.reset();
        test::ResultPopupTest::TearDown();
    }

    // The picture `seconds` of game time from now; kept as `name` when asked for.
    render::Image Picture(double seconds, const std::string& name) {
        render::Image image;
        std::string error;
        EXPECT_TRUE(view_->Capture(*world, seconds, image, &error)) << error;
        if (const char* folder = getenv("QR_POPUP_PICTURES")) render::WritePng(std::string(folder) + "/" + name, image, nullptr);
        return image;
    }
    template <class T>
    T* OnCanvas(const char* resource) {
        T* popup = MakeScenePopup<T>(resource);
        popup->GetTransform()->SetParent(popups->root_.Get(), false);
        popup->InitResult(StageOrderEntity{});
        popup->ShowResult();
        return popup;
    }
    // Red, green and blue of the pixel at canvas point (x, y) of the 640 x 1136 picture.
    static std::array<int, 3> Rgb(const render::Image& image, int x, int y) {
        const uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<render::GameView> view_;
};

TEST_F(PopupPictures, TheClearPopupMidRoulette) {
    BootWith({{"roulette_plus_coin", 20}}, {"test_new_result_ui"});
    RoundWithCoins(25);
    ClearPopup* popup = OnCanvas<ClearPopup>(kClearPopupResource);
    const render::Image image = Picture(0.4, "clear-roulette.png");
    EXPECT_TRUE(popup->IsArrowMoving());
    // The middle segment's colour (215, 33, 33) under the roulette's top, lit or not.
    const auto top = Rgb(image, 320, 1136 / 2 - 170 - 80);
    EXPECT_GT(top[0], 150);
    EXPECT_LT(top[1], 120);
}

TEST_F(PopupPictures, TheGameOverPopup) {
    BootWith({{"gameover_get_bonus_coin_mult", 2}, {"delay_show_no_thanks_btn", 0.5f}});
    RoundWithCoins(14);
    GameOverPopup* popup = OnCanvas<GameOverPopup>(kGameOverPopupResource);
    const render::Image image = Picture(1.5, "game-over.png");
    EXPECT_EQ(popup->rewardMultText_->GetText(), "CLAIM x2");
    const auto window = Rgb(image, 320, 1136 / 2 + 250);   // the window below the claim button
    EXPECT_GT(window[0] + window[1] + window[2], 600) << "the light window";
}

TEST_F(PopupPictures, ASkinReveal) {
    BootWith({});
    auto* popup = popups->Create<NormalSkinPopup>(Popup::NormalSkinPopup);
    popup->InitReward(Service::Skin().GetSkinEntity(2));
    popup->Show();
    const render::Image shown = Picture(0.5, "skin-shown.png");
    const auto backdrop = Rgb(shown, 150, 320);               // the turntable's backdrop in the texture
    EXPECT_LT(backdrop[0], 240) << "the raw image shows the texture, not its own white, from the first frame";
    popup->getBtn_->Owner()->SetActive(false);
    popup->closeBtn_->Owner()->SetActive(false);
    popup->ShowAnimation(nullptr);
    const render::Image image = Picture(0.6, "skin-reveal.png");
    const auto glow = Rgb(image, 320 + 150, 1136 / 2 - 80);  // the turntable's backdrop glows
    EXPECT_GT(glow[0], 200);
    EXPECT_GT(glow[1], 180);
    const auto body = Rgb(image, 320, 420);                  // the Ninja model, drawn into the texture
    EXPECT_LT(body[0] + body[1] + body[2], 200) << "the dark suit of the 3D model";
}

TEST_F(PopupPictures, TheTreasureBox) {
    BootWith({});
    auto* popup = popups->Create<SelectBoxPopup>(Popup::SelectBoxPopup);
    popup->InitReward(Service::Skin().GetSkinEntity(2));
    popup->Show();
    world->RunFor(0.5, test::kFrame);
    popup->boxCells_[0]->btn_->Click();
    popup->boxCells_[4]->btn_->Click();
    const render::Image image = Picture(1.0, "treasure-box.png");
    EXPECT_EQ(popup->KeyCount(), 1);
    const auto lid = Rgb(image, 320 + 150, 1136 / 2 - 60 - 150 - 30);  // box 3's closed lid
    EXPECT_GT(lid[0], lid[2] + 40) << "a brown lid";
}

}  // namespace
}  // namespace quill
