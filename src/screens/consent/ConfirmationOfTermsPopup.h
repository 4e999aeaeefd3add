#pragma once
// ConfirmationOfTermsPopup: the terms popup of the first start in a data-protection time zone.
// Two buttons open the terms of use and the privacy policy; the yes button can be pressed only
// while the agree-to-all toggle is on. The boot adds the acceptance to the yes action.

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/BasePopup.h"

namespace quill {

class ConfirmationOfTermsPopup : public BasePopup {
    QUILL_COMPONENT(ConfirmationOfTermsPopup)
public:
    Ref<Button> termsOfUseBtn_;
    Ref<Button> privacyPolicyUseBtn_;
    Ref<Toggle> agreeAllToggle_;
    float InputInterval = 0.5f;                  // seconds between two reactions of a button

    void Awake() override;
    void RemapReferences(const RefMap& map) override;

private:
    void UpdateYesButton();
};

}  // namespace quill
