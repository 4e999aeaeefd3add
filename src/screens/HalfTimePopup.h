#pragma once
// HalfTimePopup: the popup of the half-time break. This is the part the round view calls when
// the break begins; the gimmick offer, the ad on resume and the call that resumes the round
// (InGamePresenter::SetHalfTime with false) join this class with the gimmick screens.

#include "platform/core/Component.h"

namespace quill {

class HalfTimePopup final : public Component {
    QUILL_COMPONENT(HalfTimePopup)
public:
    void Init() {}
};

}  // namespace quill
