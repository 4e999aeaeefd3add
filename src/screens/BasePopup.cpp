#include "screens/BasePopup.h"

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
    bool* const flagPtr = &flag;
    PopupAction* const actionPtr = &action;
    const Ref<BasePopup> self(this);
    ListenerStream(button, &Button::OnClick)
        .First()
        .Subscribe([self, flagPtr, actionPtr] {
            if (!self) return;
            *flagPtr = true;
            actionPtr->Invoke();
        })
        .AddTo(*this);
}

void BasePopup::Start() {
    BindFirstClick(_yesBtn.Get(), _isOk, YesEvent);
    BindFirstClick(_noBtn.Get(), _isNo, NoEvent);
    BindFirstClick(_closeBtn.Get(), _isClose, CloseEvent);
}

void BasePopup::OnDestroy() {
    if (VelPopupManager* manager = VelPopupManager::I()) manager->DecreaseCount();
    _onHide.OnCompleted();
}

void BasePopup::Show(Callback showCB) { StartRoutine(*this, ShowRoutine(std::move(showCB))); }

Routine BasePopup::ShowRoutine(Callback showCB) {
    Routine play = PlayRoutine(ShowStateName, std::move(showCB));
    co_await std::move(play);
}

void BasePopup::Hide(Callback hideCB) {
    if (hiding_) return;
    if (StartRoutine(*this, HideRoutine(std::move(hideCB)))) hiding_ = true;
}

Routine BasePopup::HideRoutine(Callback hideCB) {
    bool ended = false;
    Routine play = PlayRoutine(HideStateName, [&ended] { ended = true; });
    co_await std::move(play);
    if (!ended) co_return;  // no animator: the popup stays
    if (hideCB) hideCB();
    _onHide.OnNext(Unit{});
    World::Current().Destroy(Owner());
}

void BasePopup::RemapReferences(const RefMap& map) {
    BaseAnimator::RemapReferences(map);
    map.Remap(_title);
    map.Remap(_description);
    map.Remap(_yesBtn);
    map.Remap(_noBtn);
    map.Remap(_closeBtn);
    map.Remap(_yesTxt);
    map.Remap(_noTxt);
}

}  // namespace quill
