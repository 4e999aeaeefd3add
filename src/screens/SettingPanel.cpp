/*
 * Runs the settings button and the chain of popups behind it. Start binds the tap; the tap hides
 * the button and opens the settings popup. The button returns when that popup closes or, if the
 * player went on to the data-sharing popup, when that one closes. The callbacks hold the panel and
 * the settings popup by Ref and look them up on each call, since either may be gone by the time
 * they run.
 */
#include "screens/SettingPanel.h"

#include <memory>

#include "screens/consent/ConfigPopup.h"
#include "screens/consent/GDPRConfigPopup.h"
#include "services/GDPRService.h"
#include "common/VelVibrateManager.h"
#include "monetization/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiStreams.h"
#include "screens/VelPopupManager.h"
#include "common/Service.h"

namespace quill {
namespace {

// Counts as outside the zone while the services or the GDPR service are absent, so Show then does
// nothing.
bool InDataProtectionZone() {
    const ServiceSet* services = Service::Current();
    return services != nullptr && services->GDPRService && services->GDPRService->IsGDPRTimeZone();
}

AdService* Ads() {
    const ServiceSet* services = Service::Current();
    return services != nullptr ? services->AdService.get() : nullptr;
}

}  // namespace

void SettingPanel::Show() {
    if (!InDataProtectionZone()) return;
    if (Button* button = settingBtn_.Get()) button->Owner()->SetActive(true);
}

void SettingPanel::Hide() {
    if (Button* button = settingBtn_.Get()) button->Owner()->SetActive(false);
}

// Looks at the whole hierarchy, so a button under an inactive parent counts as not shown.
bool SettingPanel::IsShown() const { return settingBtn_ && settingBtn_->Owner()->ActiveInHierarchy(); }

void SettingPanel::Start() {
    Button* button = settingBtn_.Get();
    if (button == nullptr) return;
    const Ref<SettingPanel> self(this);
    ListenerStream(button, &Button::OnClick)
        .Subscribe([self] {
            if (SettingPanel* panel = self.Get()) panel->OnClickSetting();
        })
        .AddTo(*this);
}

void SettingPanel::OnClickSetting() {
    if (VelVibrateManager* vibrate = VelVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Medium);
    VelPopupManager* popups = VelPopupManager::I();
    if (popups == nullptr) return;
    ConfigPopup* config = popups->Create<ConfigPopup>(Popup::ConfigPopup);
    if (config == nullptr) return;
    config->Show();
    Hide();

    const Ref<SettingPanel> self(this);
    const Ref<ConfigPopup> configRef(config);
    // Held by pointer because both handlers below share it after this call has returned. It is set
    // before the settings popup is hidden, which tells that popup's OnHide handler to leave the
    // button hidden.
    const auto openedDataSetting = std::make_shared<bool>(false);
    config->OnClickDataSetting()
        .Subscribe([self, configRef, openedDataSetting] {
            *openedDataSetting = true;
            if (AdService* ads = Ads()) ads->HideBannerBottom();
            VelPopupManager* manager = VelPopupManager::I();
            GDPRConfigPopup* sharing =
                manager != nullptr ? manager->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup) : nullptr;
            if (sharing != nullptr) {
                sharing->Show();
                sharing->OnHide()
                    .Subscribe([self] {
                        if (AdService* ads = Ads()) ads->ShowBannerBottom(nullptr);
                        if (SettingPanel* panel = self.Get()) panel->Show();
                    })
                    .AddTo(*sharing);
            }
            if (ConfigPopup* popup = configRef.Get()) popup->Hide();
        })
        .AddTo(*config);
    config->OnHide()
        .Subscribe([self, openedDataSetting] {
            if (*openedDataSetting) return;
            if (SettingPanel* panel = self.Get()) panel->Show();
        })
        .AddTo(*config);
}

}  // namespace quill
