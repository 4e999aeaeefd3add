/*
 * Boots a game in a given time zone and checks what is on screen as a player goes from the
 * settings button to the settings popup and on to the data-sharing popup. Boot comes first, since
 * it sets the ad service factory and the parameter rows before BootConsent runs, and it leaves
 * `ads` pointing at the service made. A popup opened by a click is looked up in the world by its
 * type. Closing a popup takes time, so the end state is checked after AnimationEnds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screens/consent/ConfigPopup.h"
#include "screens/consent/GDPRConfigPopup.h"
#include "monetization/AdService.h"
#include "screens/SettingPanel.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

class SettingPanelTest : public test::PopupTest {
protected:
    void Boot(const std::string& zone) {
        VelGameManager::Collaborators with = manager->GetCollaborators();
        // An ad service whose SDK has started, so that the bottom banner can show.
        with.MakeAdService = [this] {
            AdService::Links links;
            links.Param = manager->ParameterService.get();
            auto made = std::make_shared<AdService>(links);
            made->IsMaxInitialized = true;
            ads = made.get();
            return made;
        };
        manager->SetCollaborators(with);
        data.model.ParameterList = {test::Param("is_show_eu_data_setting_btn", 1), test::Param("max_banner_ad_enabled", 1)};
        BootConsent(zone);
        Frames(1);
    }
    bool BannerShown() const { return ads->MAXBannerAdInstance.IsShow; }
    AdService* ads = nullptr;
    SettingPanel* Panel() { return popups->setting_.Get(); }
    template <class T>
    T* Open() {
        // The last match is taken; with no popup of that type the result is null.
        const auto found = world->FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.back();
    }
};

TEST_F(SettingPanelTest, TheSettingsButtonStaysHiddenOutsideTheZones) {
    Boot("Asia/Tokyo");
    popups->ShowSetting();
    EXPECT_FALSE(Panel()->IsShown());
}

TEST_F(SettingPanelTest, TheSettingsButtonShowsInTheZonesAndHides) {
    Boot("Europe/Vienna");
    popups->ShowSetting();
    EXPECT_TRUE(Panel()->IsShown());
    popups->HideSetting();
    EXPECT_FALSE(Panel()->IsShown());
}

TEST_F(SettingPanelTest, FromTheSettingsToTheSharingPopupAndBack) {
    Boot("Europe/Vienna");
    ads->ShowBannerBottom();
    ASSERT_TRUE(BannerShown());
    popups->ShowSetting();
    Panel()->settingBtn_->Click();
    auto* settings = Open<ConfigPopup>();
    ASSERT_NE(settings, nullptr);
    // The Ref tells when the popup is gone: after the animation it tests false, while the raw
    // pointer would dangle.
    const Ref<ConfigPopup> settingsRef(settings);
    EXPECT_FALSE(Panel()->IsShown());
    AnimationEnds();

    settings->dataSettingBtn_->Click();
    auto* sharing = Open<GDPRConfigPopup>();
    ASSERT_NE(sharing, nullptr);
    // Checked before the animation ends, while the leaving popup still exists and its pointer can
    // be used.
    EXPECT_TRUE(settings->IsHiding());
    EXPECT_FALSE(BannerShown());
    AnimationEnds();
    EXPECT_FALSE(settingsRef);
    EXPECT_FALSE(Panel()->IsShown()) << "the sharing popup is still up";

    ASSERT_TRUE(sharing->shareMyDataToggle_->IsOn()) << "a new player shares";
    ASSERT_TRUE(sharing->yesBtn_->Click());
    AnimationEnds();
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_EQ(popups->PopupCount(), 0);
}

TEST_F(SettingPanelTest, ClosingTheSettingsBringsTheButtonBack) {
    Boot("Europe/Vienna");
    popups->ShowSetting();
    Panel()->settingBtn_->Click();
    auto* settings = Open<ConfigPopup>();
    AnimationEnds();
    // The banner is asked for only once the settings are open, so closing them has to leave it
    // showing.
    ads->ShowBannerBottom();
    settings->closeBtn_->Click();
    AnimationEnds();
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_TRUE(BannerShown()) << "the banner is left alone";
}

}  // namespace
}  // namespace quill
