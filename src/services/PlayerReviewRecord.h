#pragma once
// The review rules' view of the live player record: the review flags and clear count of
// PlayerDataStore::PlayerEntity, and the save of that record. The game manager gives one to each
// ReviewService it makes.

#include <cstdint>

#include "common/ProgramError.h"
#include "services/ReviewService.h"
#include "storage/PlayerDataStore.h"

namespace quill {

class PlayerReviewRecord : public ReviewPlayerRecord {
public:
    // `players` must outlive the record.
    explicit PlayerReviewRecord(PlayerDataStore& players) : players_(players) {}

    bool EnableReview() const override { return Player().EnableReview; }
    void SetEnableReview(bool enable) override { Player().EnableReview = enable; }
    bool IsFirstReview() const override { return Player().IsFirstReview; }
    int32_t ClearCountForReview() const override { return Player().ClearCountForReview; }
    void SetClearCountForReview(int32_t count) override { Player().ClearCountForReview = count; }
    void SavePlayerEntity() override { players_.SavePlayerEntity(); }

private:
    PlayerEntity& Player() const {
        return Loaded(players_.PlayerEntity, "the review rules were used before the player row was loaded").Value();
    }

    PlayerDataStore& players_;
};

}  // namespace quill
