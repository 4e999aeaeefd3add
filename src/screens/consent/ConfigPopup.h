#pragma once
// ConfigPopup: the settings popup. Terms and privacy buttons open the two pages; in a
// data-protection time zone, and when the parameters allow it, a contact button writes to
// support and a data-setting button asks for the data-sharing popup (OnClickDataSetting, which
// the settings panel answers).

#include "platform/core/Ref.h"
#include "platform/reactive/Subject.h"
#include "platform/ui/Button.h"
#include "screens/BasePopup.h"

namespace quill {

class ConfigPopup : public BasePopup {
    QUILL_COMPONENT(ConfigPopup)
public:
    Ref<Button> termsOfUseBtn_;
    Ref<Button> privacyPolicyBtn_;
    Ref<Button> contactUsBtn_;
    Ref<Button> dataSettingBtn_;
    float InputInterval = 0.5f;

    Observable<Unit> OnClickDataSetting() const { return onClickDataSetting_.AsObservable(); }

    void Awake() override;
    void RemapReferences(const RefMap& map) override;

private:
    Subject<Unit> onClickDataSetting_;
};

}  // namespace quill
