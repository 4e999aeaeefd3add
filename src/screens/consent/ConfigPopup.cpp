/*
 * Prepares the settings popup when it awakes: it first decides whether the two regional buttons
 * are shown, then binds the clicks of all four. Three clicks act on their own through a page or
 * the mailer, while the data-setting click just raises an event for a subscriber to answer.
 */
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
    // Outside the zone && stops before the parameter is read and the button is hidden. Inside it,
    // a value of 1 shows the button, while 0 or 2 hides it.
    SetShown(contactUsBtn_, inZone && FlagOn("is_show_eu_contact_us_btn"));
    SetShown(dataSettingBtn_, inZone && FlagOn("is_show_eu_data_setting_btn"));

    BindThrottledClick(termsOfUseBtn_.Get(), InputInterval, *this, [] { AppUrl::Open(GlobalWord::TermsURL()); });
    BindThrottledClick(privacyPolicyBtn_.Get(), InputInterval, *this,
                       [] { AppUrl::Open(GlobalWord::PrivacyPolicyURL()); });
    BindThrottledClick(contactUsBtn_.Get(), InputInterval, *this, [] { Service::GDPR().OpenContactUsMailer(); });
    // The event belongs to the popup, so this click goes through a Ref; the others need no popup.
    const Ref<ConfigPopup> self(this);
    BindThrottledClick(dataSettingBtn_.Get(), InputInterval, *this, [self] {
        if (ConfigPopup* popup = self.Get()) popup->onClickDataSetting_.OnNext(Unit{});
    });
}

void ConfigPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(termsOfUseBtn_);
    map.Remap(privacyPolicyBtn_);
    map.Remap(contactUsBtn_);
    map.Remap(dataSettingBtn_);
}

}  // namespace quill
