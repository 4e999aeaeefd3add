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
    Ref<Button> _termsOfUseBtn;
    Ref<Button> _privacyPolicyBtn;
    Ref<Button> _contactUsBtn;
    Ref<Button> _dataSettingBtn;
    float InputInterval = 0.5f;

    Observable<Unit> OnClickDataSetting() const { return _onClickDataSetting.AsObservable(); }

    void Awake() override;
    void RemapReferences(const RefMap& map) override;

private:
    Subject<Unit> _onClickDataSetting;
};

}  // namespace quill
