#include "screens/consent/ConfirmationOfTermsPopup.h"

#include "common/AppUrl.h"
#include "common/GlobalWord.h"
#include "platform/ui/UiStreams.h"
#include "screens/ButtonClicks.h"

namespace quill {

void ConfirmationOfTermsPopup::Awake() {
    BasePopup::Awake();
    BindThrottledClick(_termsOfUseBtn.Get(), InputInterval, *this, [] { AppUrl::Open(GlobalWord::TermsURL()); });
    BindThrottledClick(_privacyPolicyUseBtn.Get(), InputInterval, *this,
                       [] { AppUrl::Open(GlobalWord::PrivacyPolicyURL()); });
    if (Toggle* toggle = _agreeAllToggle.Get()) {
        const Ref<ConfirmationOfTermsPopup> self(this);
        ListenerStream(toggle, &Toggle::OnValueChanged)
            .Subscribe([self](bool) {
                if (ConfirmationOfTermsPopup* popup = self.Get()) popup->UpdateYesButton();
            })
            .AddTo(*this);
    }
    UpdateYesButton();
}

void ConfirmationOfTermsPopup::UpdateYesButton() {
    Button* yes = _yesBtn.Get();
    if (yes == nullptr) return;
    const Toggle* toggle = _agreeAllToggle.Get();
    yes->SetInteractable(toggle != nullptr && toggle->IsOn());
}

void ConfirmationOfTermsPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(_termsOfUseBtn);
    map.Remap(_privacyPolicyUseBtn);
    map.Remap(_agreeAllToggle);
}

}  // namespace quill
