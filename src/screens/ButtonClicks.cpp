/*
 * Turns a button's clicks into a rate-limited stream that plays the tap sound before running the
 * action.
 */
#include "screens/ButtonClicks.h"

#include "common/GlobalSoundName.h"
#include "common/VelAudioManager.h"
#include "platform/ui/UiStreams.h"

namespace quill {

void BindThrottledClick(Button* button, double intervalSeconds, const Component& owner, std::function<void()> action) {
    if (button == nullptr || !action) return;
    // With an interval of 0.5, clicks at 0, 0.3 and 0.6 seconds run the action at 0 and 0.6.
    ListenerStream(button, &Button::OnClick)
        .ThrottleFirst(intervalSeconds, TimeKind::Real)
        .Subscribe([action = std::move(action)] {
            if (VelAudioManager* audio = AudioManager::I()) audio->PlaySE(GlobalSEName::Button);
            action();
        })
        .AddTo(owner);
}

}  // namespace quill
