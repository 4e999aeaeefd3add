#pragma once
// BasePopup: what every popup has — a title and a description, optional yes, no and close
// buttons with their labels and actions, and the show and hide sequence.
//
//   actions     YesEvent / NoEvent / CloseEvent / BgPanelEvent: each starts as "hide this
//               popup"; callers add to them (AddListener) or replace them (SetAction)
//   buttons     from the first frame, only the first click of each button counts: it sets
//               _isOk / _isNo / _isClose and runs the button's action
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
    Ref<Text> _title;
    Ref<Text> _description;
    Ref<Button> _yesBtn;
    Ref<Button> _noBtn;
    Ref<Button> _closeBtn;
    Ref<Text> _yesTxt;
    Ref<Text> _noTxt;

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
    Observable<Unit> OnHide() const { return _onHide.AsObservable(); }

    bool IsOk() const { return _isOk; }
    bool IsNo() const { return _isNo; }
    bool IsClose() const { return _isClose; }
    bool IsHiding() const { return hiding_; }

    void RemapReferences(const RefMap& map) override;

protected:
    bool _isOk = false;
    bool _isNo = false;
    bool _isClose = false;
    Subject<Unit> _onHide;

private:
    void BindFirstClick(Button* button, bool& flag, PopupAction& action);

    bool hiding_ = false;
};

}  // namespace quill
