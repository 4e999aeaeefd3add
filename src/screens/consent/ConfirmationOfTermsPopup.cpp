/*
 * Ties the yes button to the agreement toggle and binds the two page buttons. Each toggle change
 * runs UpdateYesButton, which reads the toggle again rather than using the value passed to it, so
 * the first call and later ones share one rule.
 */
#include "screens/consent/ConfirmationOfTermsPopup.h"

#include "common/AppUrl.h"
#include "common/GlobalWord.h"
#include "platform/ui/UiStreams.h"
#include "screens/ButtonClicks.h"

namespace quill {

void ConfirmationOfTermsPopup::Awake() {
    BasePopup::Awake();
    BindThrottledClick(termsOfUseBtn_.Get(), InputInterval, *this, [] { AppUrl::Open(GlobalWord::TermsURL()); });
    BindThrottledClick(privacyPolicyUseBtn_.Get(), InputInterval, *this,
                       [] { AppUrl::Open(GlobalWord::PrivacyPolicyURL()); });
    if (Toggle* toggle = agreeAllToggle_.Get()) {
        const Ref<ConfirmationOfTermsPopup> self(this);
        ListenerStream(toggle, &Toggle::OnValueChanged)
            .Subscribe([self](bool) {
                if (ConfirmationOfTermsPopup* popup = self.Get()) popup->UpdateYesButton();
            })
            .AddTo(*this);
    }
    // A change event comes only with a change, so the starting state has to be applied here.
    UpdateYesButton();
}

void ConfirmationOfTermsPopup::UpdateYesButton() {
    Button* yes = yesBtn_.Get();
    if (yes == nullptr) return;
    const Toggle* toggle = agreeAllToggle_.Get();
    // Without a toggle there is no way to agree, and the yes button stays disabled.
    yes->SetInteractable(toggle != nullptr && toggle->IsOn());
}

// yesBtn_ is inherited and therefore not listed among this class's own parts.
void ConfirmationOfTermsPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(termsOfUseBtn_);
    map.Remap(privacyPolicyUseBtn_);
    map.Remap(agreeAllToggle_);
}

}  // namespace quill
