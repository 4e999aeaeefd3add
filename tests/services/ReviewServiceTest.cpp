/*
 * Checks when the player should be asked for a review, using a fake record in place of a booted
 * game. The service reads its switches and clear count from that record and its limits from a
 * parameter table. A stage clear first raises the count and then asks whether a review is due, and
 * the helper here repeats that sequence so that whole runs of clears can be played through.
 */
#include "services/ReviewService.h"

#include <gtest/gtest.h>

#include "master/ParameterService.h"

namespace quill {
namespace {

// The review fields of a player record, counting saves.
class FakePlayer : public ReviewPlayerRecord {
public:
    // The starting values are those of a player who has not been asked yet. Tests may write these
    // fields directly, which does not add to saves.
    bool enableReview = true;
    bool isFirstReview = true;
    int32_t clearCount = 0;
    int saves = 0;

    bool EnableReview() const override { return enableReview; }
    // The setters change the fields without counting a save, so saves rises only when the service
    // asks for one itself.
    void SetEnableReview(bool enable) override { enableReview = enable; }
    bool IsFirstReview() const override { return isFirstReview; }
    int32_t ClearCountForReview() const override { return clearCount; }
    void SetClearCountForReview(int32_t count) override { clearCount = count; }
    void SavePlayerEntity() override { ++saves; }

    // What the version service does when the app version changes.
    void AppUpdated() {
        enableReview = true;
        clearCount = 0;
    }
};

// The second number is the limit while the first review is open, and the third is the limit after
// it.
ParameterService ReviewParameters(float canReview, float firstClears, float updateClears) {
    std::vector<ParameterEntity> list(3);
    list[0].Keyword = "can_review_Android";
    list[0].Number = canReview;
    list[1].Keyword = "clear_count_for_review";
    list[1].Number = firstClears;
    list[2].Keyword = "stage_clear_count_for_update_review";
    list[2].Number = updateClears;
    return ParameterService(list);
}

// The clear sequence of the stage flow: count the clear, then switch the review off when due.
bool ClearStage(ReviewService& review) {
    // Counting comes before the question, so with a limit of 3 the third clear already sees a
    // count of 3 and is the one that triggers the review.
    review.IncreaseClearCountForReview();
    if (!review.ShouldShowReview()) return false;
    review.SetEnabledReview(false);
    review.SetEnabledFirstReview(false);
    return true;
}

TEST(ReviewService, ThirdClearMakesTheReviewDueAgainAfterEachUpdate) {
    // Declared before the service, which keeps working on this same object and so must not outlive
    // it.
    FakePlayer player;
    ReviewService review(player, ReviewParameters(1.0f, 3.0f, 10.0f));
    EXPECT_FALSE(ClearStage(review));
    EXPECT_FALSE(ClearStage(review));
    EXPECT_TRUE(ClearStage(review));
    EXPECT_FALSE(player.enableReview);
    // The count keeps rising past 3 here, but the review stays off because it was switched off on
    // the third clear.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ClearStage(review)) << "clear " << i + 4;

    // The update sets the count back to 0 and allows the review again, so three more clears are
    // needed.
    player.AppUpdated();
    EXPECT_FALSE(ClearStage(review));
    EXPECT_FALSE(ClearStage(review));
    EXPECT_TRUE(ClearStage(review));
    EXPECT_TRUE(player.isFirstReview);  // nothing switches the first review off
}

TEST(ReviewService, NeverDueWhenReviewsAreNotAllowed) {
    FakePlayer player;
    // A count of 100 is far above the limit of 3, so a refusal below must come from the parameter
    // or the player's switch. A value of 0 or a missing parameter forbids reviews, while -1 allows
    // them.
    player.clearCount = 100;
    EXPECT_FALSE(ReviewService(player, ReviewParameters(0.0f, 3.0f, 3.0f)).ShouldShowReview());
    EXPECT_FALSE(ReviewService(player, ParameterService()).canReview());
    EXPECT_TRUE(ReviewService(player, ReviewParameters(-1.0f, 3.0f, 3.0f)).canReview());
    player.enableReview = false;
    EXPECT_FALSE(ReviewService(player, ReviewParameters(1.0f, 3.0f, 3.0f)).ShouldShowReview());
}

TEST(ReviewService, AfterTheFirstReviewTheUpdateCountApplies) {
    FakePlayer player;
    player.isFirstReview = false;
    // The first limit is 1 and the update limit is 4. A count of 3 would satisfy the first, so the
    // refusal shows that the second is in use, and reaching 4 exactly is enough.
    ReviewService review(player, ReviewParameters(1.0f, 1.0f, 4.0f));
    player.clearCount = 3;
    EXPECT_FALSE(review.ShouldShowReview());
    player.clearCount = 4;
    EXPECT_TRUE(review.ShouldShowReview());
}

TEST(ReviewService, EveryChangeIsSaved) {
    FakePlayer player;
    ReviewService review(player, ReviewParameters(1.0f, 3.0f, 3.0f));
    review.IncreaseClearCountForReview();
    review.SetEnabledReview(true);
    review.SetEnabledFirstReview(false);
    // Three calls to the service give three saves, so changes are not gathered up for a later
    // write.
    EXPECT_EQ(player.saves, 3);
    EXPECT_EQ(player.clearCount, 1);
    EXPECT_FALSE(player.enableReview);
}

}  // namespace
}  // namespace quill
