#include "screens/consent/ConfigPopup.h"

#include "common/AppUrl.h"
#include "services/GDPRService.h"
#include "common/GlobalWord.h"
#include "common/Service.h"
#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "screens/ButtonClicks.h"

namespace quill {
namespace {

// A flag parameter is on when its value is 1.
bool FlagOn(const char* key) { return Service::Param().GetParam(key) == 1.0f; }

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->Owner()->SetActive(shown);
}

}  // namespace

void ConfigPopup::Awake() {
    BasePopup::Awake();
    const bool inZone = Service::GDPR().IsGDPRTimeZone();
    SetShown(_contactUsBtn, inZone && FlagOn("is_show_eu_contact_us_btn"));
    SetShown(_dataSettingBtn, inZone && FlagOn("is_show_eu_data_setting_btn"));

    BindThrottledClick(_termsOfUseBtn.Get(), InputInterval, *this, [] { AppUrl::Open(GlobalWord::TermsURL()); });
    BindThrottledClick(_privacyPolicyBtn.Get(), InputInterval, *this,
                       [] { AppUrl::Open(GlobalWord::PrivacyPolicyURL()); });
    BindThrottledClick(_contactUsBtn.Get(), InputInterval, *this, [] { Service::GDPR().OpenContactUsMailer(); });
    const Ref<ConfigPopup> self(this);
    BindThrottledClick(_dataSettingBtn.Get(), InputInterval, *this, [self] {
        if (ConfigPopup* popup = self.Get()) popup->_onClickDataSetting.OnNext(Unit{});
    });
}

void ConfigPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(_termsOfUseBtn);
    map.Remap(_privacyPolicyBtn);
    map.Remap(_contactUsBtn);
    map.Remap(_dataSettingBtn);
}

}  // namespace quill
