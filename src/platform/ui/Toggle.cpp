/*
 * Keeps the on state, the checkmark's object and the change listeners in step. Clicks go through
 * SetIsOn, which stores the state and updates the checkmark before it notifies, so listeners find
 * both already changed.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiStreams.h"

namespace quill {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    ShowCheckmark();
}

Observable<bool> Toggle::OnValueChangedAsObservable() { return ListenerStream(this, &Toggle::OnValueChanged); }

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::RemapReferences(const RefMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(checkmark_);
}

void Toggle::ShowCheckmark() {
    // A checkmark on the toggle's own object is left alone, as deactivating that object would
    // switch off the toggle itself.
    if (Graphic* mark = checkmark_.Get(); mark != nullptr && mark->Owner() != nullptr && mark->Owner() != Owner())
        mark->Owner()->SetActive(isOn_);
}

}  // namespace quill
