#include "world/PlayerCommenter.h"

#include "master/ParameterService.h"
#include "master/WordService.h"
#include "platform/core/Random.h"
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
    _myTransform = &trn;
    const WordService& words = Service::Word();
    for (const char* key : {"good_comment_1", "good_comment_2", "good_comment_3", "good_comment_4"})
        _commentList.push_back(words.GetWord(key));
    const ParameterService& param = Service::Param();
    _goodCommentDistance = param.GetParam("good_comment_distance");
    _goodCommentInterval = param.GetParam("good_comment_interval");
}

void PlayerCommenter::SetNearestCharaTransform(CharacterTransform* trn) {
    _prevNearestCharacterTransform = _nearestCharaTransform;
    _nearestCharaTransform = trn;
    if (_nearestCharaTransform.Get() != _prevNearestCharacterTransform.Get()) _isEnter = false;
}

void PlayerCommenter::CheckNearestCharaDistance() {
    const CharacterTransform* nearest = _nearestCharaTransform.Get();
    if (nearest == nullptr || _myTransform == nullptr) return;
    const float distance = Vector3::Distance(_myTransform->Position(), nearest->Transform->Position());
    if (_isEnter && distance > _goodCommentDistance) {
        SendComment();
        _isEnter = false;
    } else if (!_isEnter && distance < _goodCommentDistance) {
        _isEnter = true;
    }
}

void PlayerCommenter::SendComment() {
    if (!*_canShowComment || _commentList.empty()) return;
    RunningRound::ShowComment(_commentList[Random::Range(0, static_cast<int>(_commentList.size()))]);
    *_canShowComment = false;
    std::weak_ptr<bool> flag = _canShowComment;
    _intervalStream.Dispose();
    _intervalStream = Timer(_goodCommentInterval).Subscribe([flag](auto) {
        if (auto canShow = flag.lock()) *canShow = true;
    });
}

}  // namespace quill
