#pragma once
// Toggle: an on/off control. A click flips it; the change listeners get the new value. The
// Checkmark graphic's object is shown exactly while the toggle is on.

#include "platform/core/Ref.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace quill {

class Toggle final : public Selectable {
    QUILL_COMPONENT(Toggle)
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);                     // notifies when the value changes
    void SetIsOnWithoutNotify(bool on);        // sets it silently
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }
    Observable<bool> OnValueChangedAsObservable();
    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic);
    bool Click();                              // flips it if it can be clicked now

    void OnPointerClick(const PointerEventData& e) override { Click(); }
    void RemapReferences(const RefMap& map) override;

private:
    void ShowCheckmark();

    bool isOn_ = false;
    UiEvent<bool> onValueChanged_;
    Ref<Graphic> checkmark_;
};

}  // namespace quill
