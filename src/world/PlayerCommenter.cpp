/*
 * Each distance check drives a two-state watch: isEnter_ is set once the character is inside the
 * threshold, and cleared with a comment when it is outside again. Switching to another character
 * clears the state, so approach and retreat count only when they belong to the same one. A shared
 * flag, set back by a timer, spaces the comments out.
 */
#include "world/PlayerCommenter.h"

#include "master/ParameterService.h"
#include "master/WordService.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/Transform.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterTransform.h"
#include "round/RunningRound.h"
#include "common/Service.h"
#include "round/InGameInstance.h"
#include "round/InGamePresenter.h"

namespace quill {

void PlayerCommenter::Init(Transform& trn) {
    myTransform_ = &trn;
    const WordService& words = Service::Word();
    for (const char* key : {"good_comment_1", "good_comment_2", "good_comment_3", "good_comment_4"})
        commentList_.push_back(words.GetWord(key));
    const ParameterService& param = Service::Param();
    goodCommentDistance_ = param.GetParam("good_comment_distance");
    goodCommentInterval_ = param.GetParam("good_comment_interval");
}

void PlayerCommenter::SetNearestCharaTransform(CharacterTransform* trn) {
    prevNearestCharacterTransform_ = nearestCharaTransform_;
    nearestCharaTransform_ = trn;
    if (nearestCharaTransform_.Get() != prevNearestCharacterTransform_.Get()) isEnter_ = false;
}

void PlayerCommenter::CheckNearestCharaDistance() {
    const CharacterTransform* nearest = nearestCharaTransform_.Get();
    if (nearest == nullptr || myTransform_ == nullptr) return;
    const float distance = Vector3::Distance(myTransform_->Position(), nearest->Transform->Position());
    // Both comparisons are strict, so a distance equal to the threshold changes nothing.
    if (isEnter_ && distance > goodCommentDistance_) {
        SendComment();
        isEnter_ = false;
    } else if (!isEnter_ && distance < goodCommentDistance_) {
        isEnter_ = true;
    }
}

void PlayerCommenter::SendComment() {
    // During the wait the caller still clears isEnter_, so that near miss is dropped, not queued.
    if (!*canShowComment_ || commentList_.empty()) return;
    RunningRound::ShowComment(commentList_[RoundRandom::Range(0, static_cast<int>(commentList_.size()))]);
    *canShowComment_ = false;
    // The callback holds only a weak reference to the flag, so it does nothing if it fires after
    // this object is gone.
    std::weak_ptr<bool> flag = canShowComment_;
    intervalStream_.Dispose();
    intervalStream_ = Timer(goodCommentInterval_).Subscribe([flag](auto) {
        if (auto canShow = flag.lock()) *canShow = true;
    });
}

}  // namespace quill
