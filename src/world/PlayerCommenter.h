#pragma once
// PlayerCommenter: praises the player for a near miss. When the nearest chaser that is after
// the player comes closer than "good_comment_distance" and then falls back beyond it, a random
// one of four comments is shown, at most once per "good_comment_interval" seconds.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/reactive/Subscription.h"

namespace quill {

class CharacterTransform;
class Transform;

class PlayerCommenter {
public:
    ~PlayerCommenter() { intervalStream_.Dispose(); }

    void Init(Transform& trn);
    void SetNearestCharaTransform(CharacterTransform* trn);
    void CheckNearestCharaDistance();

    bool CanShowComment() const { return *canShowComment_; }

private:
    void SendComment();

    std::vector<std::string> commentList_;
    Transform* myTransform_ = nullptr;
    Ref<CharacterTransform> nearestCharaTransform_;
    Ref<CharacterTransform> prevNearestCharacterTransform_;
    bool isEnter_ = false;
    std::shared_ptr<bool> canShowComment_ = std::make_shared<bool>(true);
    float goodCommentDistance_ = 0;
    float goodCommentInterval_ = 0;
    Subscription intervalStream_;
};

}  // namespace quill
