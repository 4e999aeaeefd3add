/*
 * Decides when a review is due by comparing the record's clear count with a threshold read at
 * construction. Clears are counted even while reviews are off, so switching them on can make one
 * due at once.
 */
#include "services/ReviewService.h"

#include <limits>

#include "master/ParameterService.h"

namespace quill {

ReviewService::ReviewService(ReviewPlayerRecord& player, const ParameterService& parameters)
    : player_(player),
      canReview_(parameters.GetParam("can_review_Android") != 0.0f),
      clearCountForReview_(parameters.GetParam("clear_count_for_review")),
      clearCountForUpdateReview_(parameters.GetParam("stage_clear_count_for_update_review")) {}

void ReviewService::SetEnabledReview(bool enable) {
    player_.SetEnableReview(enable);
    player_.SavePlayerEntity();
}

void ReviewService::SetEnabledFirstReview(bool enable) {
    // Same field as SetEnabledReview: the first-review switch itself never changes.
    player_.SetEnableReview(enable);
    player_.SavePlayerEntity();
}

void ReviewService::IncreaseClearCountForReview() {
    const int32_t count = player_.ClearCountForReview();
    // At the int32 maximum the count stays put instead of overflowing.
    if (count < std::numeric_limits<int32_t>::max()) player_.SetClearCountForReview(count + 1);
    player_.SavePlayerEntity();
}

bool ReviewService::ShouldShowReview() const {
    if (!canReview_ || !player_.EnableReview()) return false;
    const float clears = static_cast<float>(player_.ClearCountForReview());
    // The first-review flag picks the threshold, and reaching it is enough: with 10, a count of 9
    // is too few and 10 is due.
    if (player_.IsFirstReview()) return clears >= clearCountForReview_;
    return clears >= clearCountForUpdateReview_;
}

}  // namespace quill
