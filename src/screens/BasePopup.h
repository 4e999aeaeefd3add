#pragma once
// BasePopup: what every popup has — a title and a description, optional yes, no and close
// buttons with their labels and actions, and the show and hide sequence.
//
//   actions     YesEvent / NoEvent / CloseEvent / BgPanelEvent: each starts as "hide this
//               popup"; callers add to them (AddListener) or replace them (SetAction)
//   buttons     from the first frame, only the first click of each button counts: it sets
//               isOk_ / isNo_ / isClose_ and runs the button's action
//   showing     Show(cb): play "Show", then cb
//   hiding      Hide(cb): play "Hide", then cb, then one OnHide event, then the object is
//               destroyed (a Hide while one is under way is ignored, so cb and OnHide run once)
//   destroyed   the popup manager's count goes down and OnHide completes
//
// A popup without an animator (or without "Show" and "Hide") never finishes showing or hiding.

#include <string>

#include "platform/core/Ref.h"
#include "platform/reactive/Subject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "screens/BaseAnimator.h"

namespace quill {

// An action of a popup: listeners run in the order they were added.
using PopupAction = UiEvent<>;
// Makes `callback` the only listener of `action`.
void SetAction(PopupAction& action, std::function<void()> callback);

class BasePopup : public BaseAnimator {
public:
    // ---- Parts (set by the popup's resource; each may be empty) ----------------------------
    Ref<Text> title_;
    Ref<Text> description_;
    Ref<Button> yesBtn_;
    Ref<Button> noBtn_;
    Ref<Button> closeBtn_;
    Ref<Text> yesTxt_;
    Ref<Text> noTxt_;

    // ---- Actions run by the buttons --------------------------------------------------------
    PopupAction YesEvent;
    PopupAction NoEvent;
    PopupAction CloseEvent;
    PopupAction BgPanelEvent;                              // no button runs it

    std::string ShowStateName = "Show";
    std::string HideStateName = "Hide";

    // ---- Life cycle ------------------------------------------------------------------------
    void Awake() override;                                 // creation set-up
    void Start() override;                                 // first-frame set-up
    virtual void Init() {}                                 // popups give their own
    void OnDestroy() override;                             // destruction step

    // ---- Show and hide ---------------------------------------------------------------------
    virtual void Show(Callback showCB = nullptr);
    virtual void Hide(Callback hideCB = nullptr);
    virtual Routine HideRoutine(Callback hideCB);
    Routine ShowRoutine(Callback showCB);
    Observable<Unit> OnHide() const { return onHide_.AsObservable(); }

    bool IsOk() const { return isOk_; }
    bool IsNo() const { return isNo_; }
    bool IsClose() const { return isClose_; }
    bool IsHiding() const { return hiding_; }

    void RemapReferences(const RefMap& map) override;

protected:
    bool isOk_ = false;
    bool isNo_ = false;
    bool isClose_ = false;
    Subject<Unit> onHide_;

private:
    void BindFirstClick(Button* button, bool& flag, PopupAction& action);

    bool hiding_ = false;
};

}  // namespace quill
