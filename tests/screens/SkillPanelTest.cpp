/*
 * Checks the skill gauge on the panel and the skill choice it opens, by running the world for
 * fixed times and reading the state in between. After a clear the panel animates from the count
 * before the clear to the new one and, when the needed count was reached, opens the choice; at
 * other times it shows the current count at once. The choice is also started on its own, where
 * three icons spin and stop one after another before a pick counts.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "screens/reward/RewardPopupTemplates.h"
#include "screens/reward/SelectSkillPopup.h"
#include "screens/ResultPopupSupport.h"
#include "services/StageService.h"

namespace quill {
namespace {

using test::kFrame;

class SkillGauge : public test::ResultPopupTest {
protected:
    SkillPanel* MakePanel() { return MakeScenePopup<SkillPanel>(kSkillPanelResource); }
    SelectSkillPopup* Choice(SkillPanel& panel) { return panel.selectSkillPopup_.Get(); }
};

TEST_F(SkillGauge, AfterAClearTheGaugeFillsFromTheCountBeforeAndOpensTheChoiceWhenItWrapped) {
    struct Case {
        int previous, added;
        float from, to;
        bool opens;
    };
    // With 3 needed, 2 + 1 reaches 3, so the bar runs from 2/3 to full and the choice opens; 0 + 1
    // only moves it from 0 to 1/3.
    const std::vector<Case> cases = {{2, 1, 2.0f / 3, 1.0f, true}, {0, 1, 0.0f, 1.0f / 3, false}};
    BootWith({{"skill_need_param_count", 3}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        Player().PlayerSkillParamCount = c.previous;
        StageService& stage = Service::Stage();
        stage.IsAfterClear = true;
        // Read before the count is added, since the gauge starts from this value: afterwards the 2
        // would already have moved on.
        stage.PreviousSkillCount = Service::Player().SkillParamCount();
        Service::Player().AddSkillParamCount(c.added);
        SkillPanel* panel = MakePanel();
        panel->Init();
        EXPECT_FALSE(stage.IsAfterClear);
        EXPECT_NEAR(panel->progress_->FillAmount(), c.from, 1e-4f);
        EXPECT_EQ(panel->touchGuard_->ActiveSelf(), c.opens);
        world->RunFor(1.05, kFrame);
        EXPECT_NEAR(panel->progress_->FillAmount(), c.to, 1e-4f);
        EXPECT_FALSE(Choice(*panel)->Owner()->ActiveSelf()) << "not before 0.5 s";
        // 1.05 + 0.55 = 1.6 s in all: the 0.5 s pause after the fill is over by then.
        world->RunFor(0.55, kFrame);
        EXPECT_EQ(Choice(*panel)->Owner()->ActiveSelf(), c.opens);
        EXPECT_FALSE(panel->touchGuard_->ActiveSelf());
        // Removed so that the next case starts with a panel of its own.
        world->Destroy(panel->Owner());
        Frames(1);
    }
}

TEST_F(SkillGauge, OutsideAClearTheGaugeShowsTheCountAtOnce) {
    BootWith({{"skill_need_param_count", 4}});
    Player().PlayerSkillParamCount = 1;
    SkillPanel* panel = MakePanel();
    panel->Init();
    EXPECT_FLOAT_EQ(panel->progress_->FillAmount(), 0.25f);
}

TEST_F(SkillGauge, TheChoiceSpinsStopsOnThreeDifferentPicksInTurnAndThenCanBeTaken) {
    BootWith({});
    SkillPanel* panel = MakePanel();
    SelectSkillPopup* choice = Choice(*panel);
    choice->Owner()->SetActive(true);
    choice->Init();
    int previous = choice->IconIndex(IconPosition::Left);
    for (int i = 0; i < 12; ++i) {                 // 1.2 s of spinning
        world->RunFor(0.1, kFrame);
        const int shown = choice->IconIndex(IconPosition::Left);
        EXPECT_NE(shown, previous) << "a spin step never shows the same icon again";
        previous = shown;
    }
    choice->buttons_[0]->Click();
    EXPECT_TRUE(choice->Owner()->ActiveSelf()) << "a skill cannot be taken while the icons spin";
    world->RunFor(0.35, kFrame);                   // 1.55 s
    EXPECT_TRUE(choice->IsStopped(IconPosition::Left));
    EXPECT_FALSE(choice->IsStopped(IconPosition::Center));
    world->RunFor(1.0, kFrame);                    // 2.55 s
    const std::vector<int>& picks = choice->SkillNumList();
    ASSERT_EQ(picks.size(), 3u);
    // A set drops duplicates, so three entries prove that the picks differ.
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 3u);
    EXPECT_EQ(choice->IconIndex(IconPosition::Right), picks[2]);
    EXPECT_TRUE(choice->noThanksBtn_->Owner()->ActiveSelf());
    world->RunFor(0.6, kFrame);                    // the pulses have ended
    EXPECT_NEAR(choice->buttons_[1]->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    ASSERT_TRUE(choice->buttons_[1]->Click());
    EXPECT_FALSE(choice->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace quill
