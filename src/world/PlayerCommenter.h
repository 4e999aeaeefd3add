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
    ~PlayerCommenter() { _intervalStream.Dispose(); }

    void Init(Transform& trn);
    void SetNearestCharaTransform(CharacterTransform* trn);
    void CheckNearestCharaDistance();

    bool CanShowComment() const { return *_canShowComment; }

private:
    void SendComment();

    std::vector<std::string> _commentList;
    Transform* _myTransform = nullptr;
    Ref<CharacterTransform> _nearestCharaTransform;
    Ref<CharacterTransform> _prevNearestCharacterTransform;
    bool _isEnter = false;
    std::shared_ptr<bool> _canShowComment = std::make_shared<bool>(true);
    float _goodCommentDistance = 0;
    float _goodCommentInterval = 0;
    Subscription _intervalStream;
};

}  // namespace quill
