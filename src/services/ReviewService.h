#pragma once
// When a store review is due. The rules only switch flags on the player record; no review
// prompt is requested from the platform.

#include <cstdint>

namespace quill {

class ParameterService;

// The fields of the player record the review rules work on, and the save of that record.
// The player service provides it over the live player record.
class ReviewPlayerRecord {
public:
    virtual ~ReviewPlayerRecord() = default;
    virtual bool EnableReview() const = 0;
    virtual void SetEnableReview(bool enable) = 0;
    virtual bool IsFirstReview() const = 0;
    virtual int32_t ClearCountForReview() const = 0;
    virtual void SetClearCountForReview(int32_t count) = 0;
    virtual void SavePlayerEntity() = 0;
};

class ReviewService {
public:
    // Reads "can_review_Android", "clear_count_for_review" and
    // "stage_clear_count_for_update_review" once; the service is rebuilt with the parameters.
    ReviewService(ReviewPlayerRecord& player, const ParameterService& parameters);

    // Reviews may become due at all ("can_review_Android" non-zero).
    bool canReview() const { return canReview_; }
    // Both set EnableReview to enable and save the player record.
    void SetEnabledReview(bool enable);
    void SetEnabledFirstReview(bool enable);
    // One more clear toward the review; saved.
    void IncreaseClearCountForReview();
    // Reviews allowed and enabled, and enough clears counted.
    bool ShouldShowReview() const;

private:
    ReviewPlayerRecord& player_;
    bool canReview_ = false;
    float clearCountForReview_ = 0.0f;
    float clearCountForUpdateReview_ = 0.0f;
};

}  // namespace quill
