/*
 * Runs a popup from its opening sound to its destruction. Awake gives the four actions their
 * default of hiding the popup, and Start connects the buttons to three of them, so listeners
 * changed in between are the ones a click runs. Hide plays the closing state, and its routine then
 * notifies listeners and destroys the object.
 */
#include "screens/BasePopup.h"

#include "common/GlobalSoundName.h"
#include "common/VelAudioManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiStreams.h"
#include "screens/VelPopupManager.h"

namespace quill {

void SetAction(PopupAction& action, std::function<void()> callback) {
    action.RemoveAllListeners();
    action.AddListener(std::move(callback));
}

void BasePopup::Awake() {
    BaseAnimator::Awake();
    const Ref<BasePopup> self(this);
    const auto hideSelf = [self] {
        if (BasePopup* popup = self.Get()) popup->Hide();
    };
    SetAction(YesEvent, hideSelf);
    SetAction(NoEvent, hideSelf);
    SetAction(CloseEvent, hideSelf);
    SetAction(BgPanelEvent, hideSelf);
}

void BasePopup::BindFirstClick(Button* button, bool& flag, PopupAction& action) {
    if (button == nullptr) return;
    // These point into the popup itself, so the handler must check self before it uses them.
    bool* const flagPtr = &flag;
    PopupAction* const actionPtr = &action;
    const Ref<BasePopup> self(this);
    ListenerStream(button, &Button::OnClick)
        .First()
        .Subscribe([self, flagPtr, actionPtr] {
            if (!self) return;
            *flagPtr = true;
            // The flag is set before the action runs, so listeners can already read IsOk, IsNo or
            // IsClose.
            actionPtr->Invoke();
        })
        .AddTo(*this);
}

void BasePopup::Start() {
    BindFirstClick(yesBtn_.Get(), isOk_, YesEvent);
    BindFirstClick(noBtn_.Get(), isNo_, NoEvent);
    BindFirstClick(closeBtn_.Get(), isClose_, CloseEvent);
}

void BasePopup::OnDestroy() {
    if (VelPopupManager* manager = VelPopupManager::I()) manager->DecreaseCount();
    onHide_.OnCompleted();
}

void BasePopup::Show(Callback showCB) {
    if (VelAudioManager* audio = AudioManager::I()) audio->PlaySE(GlobalSEName::PopupOpen);
    StartRoutine(*this, ShowRoutine(std::move(showCB)));
}

Routine BasePopup::ShowRoutine(Callback showCB) {
    Routine play = PlayRoutine(ShowStateName, std::move(showCB));
    co_await std::move(play);
}

void BasePopup::Hide(Callback hideCB) {
    if (hiding_) return;
    // hiding_ is set only once the routine has started, so a refused start leaves a later Hide
    // possible.
    if (!StartRoutine(*this, HideRoutine(std::move(hideCB)))) return;
    hiding_ = true;
    if (VelAudioManager* audio = AudioManager::I()) audio->PlaySE(GlobalSEName::PopupClose);
}

Routine BasePopup::HideRoutine(Callback hideCB) {
    bool ended = false;
    // The callback runs only after the state has been played and waited for, so ended tells that
    // apart from a routine that returned early.
    Routine play = PlayRoutine(HideStateName, [&ended] { ended = true; });
    co_await std::move(play);
    if (!ended) co_return;  // no animator: the popup stays
    // The callback and OnHide come before Destroy, so both run before the popup's destruction is
    // requested.
    if (hideCB) hideCB();
    onHide_.OnNext(Unit{});
    World::Current().Destroy(Owner());
}

void BasePopup::RemapReferences(const RefMap& map) {
    BaseAnimator::RemapReferences(map);
    map.Remap(title_);
    map.Remap(description_);
    map.Remap(yesBtn_);
    map.Remap(noBtn_);
    map.Remap(closeBtn_);
    map.Remap(yesTxt_);
    map.Remap(noTxt_);
}

}  // namespace quill
