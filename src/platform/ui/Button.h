#pragma once
// Button: runs its click listeners when pressed and released over it while interactable.
//
//   listeners   OnClick(): AddListener / RemoveListener / RemoveAllListeners
//   stream      OnClickAsObservable(): the clicks as a stream (see UiStreams.h)
//   tests       Click(): a click as if tapped (only when interactable and active)

#include "platform/reactive/Observable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace quill {

class Button final : public Selectable {
    QUILL_COMPONENT(Button)
public:
    UiEvent<>& OnClick() { return onClick_; }
    Observable<Unit> OnClickAsObservable();
    // Clicks the button if it can be clicked now; true when the listeners ran.
    bool Click();

    void OnPointerClick(const PointerEventData& e) override { Click(); }

private:
    UiEvent<> onClick_;
};

}  // namespace quill
