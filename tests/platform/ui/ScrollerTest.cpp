/*
 * Drives a three-page scroller with simulated drags and with direct calls, then checks where it
 * comes to rest. Pages are 640 wide, so pointer distance divided by 640 is the position in pages.
 * A listener added in SetUp records the selected pages in the order they are reported.
 */
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Scroller.h"

namespace quill {
namespace {

class ScrollerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* area = AddRect("Pages", {640, 600});
        scroller = area->Owner()->AddComponent<Scroller>();
        scroller->SetPageSize(640);
        scroller->SetTotalCount(3);
        scroller->OnSelectionChanged().AddListener([this](int page) { selections.push_back(page); });
    }
    void Settle() { Frames(12); }  // the snap takes 0.25 s
    Scroller* scroller = nullptr;
    std::vector<int> selections;
};

TEST_F(ScrollerTest, DraggingAPageAndAHalfSettlesOnTheNearestPage) {
    In().PointerDown(1, At(300, 0));
    // From 300 to -660 is 960 px, or 1.5 pages. The selection passes through page 1 on the way,
    // hence two reports.
    for (int x = 300; x >= -660; x -= 60) In().PointerMove(1, At(static_cast<float>(x), 0));
    Frames(1);
    EXPECT_NEAR(scroller->Position(), 1.5f, 1e-4);
    In().PointerUp(1, At(-660, 0));
    Settle();
    EXPECT_FLOAT_EQ(scroller->Position(), 2);
    EXPECT_EQ(scroller->SelectedIndex(), 2);
    EXPECT_EQ(selections, (std::vector<int>{1, 2}));
}

TEST_F(ScrollerTest, AShortFlickTurnsOnePageAndTheEndsHold) {
    // 130 / 640 is about 0.2 of a page. Rounding alone would fall back to page 0, so the flick
    // itself must turn the page.
    Ui().Drag(At(100, 0), At(-30, 0), 2);  // a fifth of a page to the left
    Frames(1);
    Settle();
    EXPECT_FLOAT_EQ(scroller->Position(), 1);
    Ui().Drag(At(100, 0), At(95, 0), 2);   // a wiggle stays
    Frames(1);
    Settle();
    EXPECT_FLOAT_EQ(scroller->Position(), 1);
    scroller->JumpTo(2);
    Ui().Drag(At(-200, 0), At(200, 0) + Vector2(-800, 0), 4);  // further left than the last page
    Frames(1);
    Settle();
    EXPECT_FLOAT_EQ(scroller->Position(), 2);
    scroller->SetTotalCount(1);
    EXPECT_FLOAT_EQ(scroller->Position(), 0);
}

TEST_F(ScrollerTest, ScrollToEasesInRealTimeAndJumpToIsImmediate) {
    // With game time stopped, the half-second scroll must still advance.
    Time::SetTimeScale(0);
    scroller->ScrollTo(2, 0.5f);
    Frames(3);
    EXPECT_GT(scroller->Position(), 0.0f);
    EXPECT_LT(scroller->Position(), 2.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(scroller->Position(), 2);
    scroller->JumpTo(0);
    EXPECT_FLOAT_EQ(scroller->Position(), 0);
    EXPECT_EQ(selections.back(), 0);
}

}  // namespace
}  // namespace quill
