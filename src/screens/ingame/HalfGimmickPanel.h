#pragma once
// HalfGimmickPanel: one of the two gimmick offers of the half-time popup — the gimmick's name,
// description and icon, and a button that asks for a rewarded video. When the video has been
// watched the panel runs its resume action: the popup's resume, then the gimmick is placed on
// the course's half-time points (StageItemManager::ActivateHalfTimeGimmick) for the rest of the
// round.
//
//   Init(entity, onResume)   fills the panel; entity nullptr: the panel offers nothing (texts
//                            empty, no icon, no video button). onResume answers whether it
//                            resumed the round now (false once the popup has been left, so a
//                            video that reports back late places nothing).
//
// A video that fails, is cancelled or is not ready changes nothing: the button stays.

#include <functional>
#include <string>

#include "master/entities/ParkourGimmickEntity.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quill {

class HalfGimmickPanel final : public Component {
    QUILL_COMPONENT(HalfGimmickPanel)
public:
    using ResumeAction = std::function<bool()>;

    Ref<Text> gimmickNameText_;
    Ref<Text> gimmickDescText_;
    Ref<Button> unlockBtn_;

    void Init(const ParkourGimmickEntity* entity, ResumeAction onResume);
    // The panel's resume action: the popup's resume, then the gimmick on the course.
    void Resume();
    const std::string& GimmickName() const { return gimmickName_; }

    void RemapReferences(const RefMap& map) override;

private:
    std::string gimmickName_;
    ResumeAction onResume_;
};

}  // namespace quill
