#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConfigPopup.h"
#include "app/GDPRConfigPopup.h"
#include "monetization/AdService.h"
#include "screens/SettingPanel.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

// Ads that only record what the settings do with the bottom banner.
class BannerLog : public AdService {
public:
    explicit BannerLog(std::vector<std::string>& log) : log_(log) {}
    void ShowBannerBottom(Callback) override { log_.push_back("ShowBanner"); }
    void HideBannerBottom() override { log_.push_back("HideBanner"); }

private:
    std::vector<std::string>& log_;
};

class SettingPanelTest : public test::PopupTest {
protected:
    void Boot(const std::string& zone) {
        VelGameManager::Collaborators with = manager->GetCollaborators();
        with.MakeAdService = [this] { return std::make_shared<BannerLog>(log); };
        manager->SetCollaborators(with);
        data.model.ParameterList = {test::Param("is_show_eu_data_setting_btn", 1)};
        BootConsent(zone);
        Frames(1);
    }
    SettingPanel* Panel() { return popups->_setting.Get(); }
    template <class T>
    T* Open() {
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
    popups->ShowSetting();
    Panel()->_settingBtn->Click();
    auto* settings = Open<ConfigPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Panel()->IsShown());
    AnimationEnds();

    settings->_dataSettingBtn->Click();
    auto* sharing = Open<GDPRConfigPopup>();
    ASSERT_NE(sharing, nullptr);
    EXPECT_TRUE(settings->IsHiding());
    EXPECT_EQ(log, std::vector<std::string>{"HideBanner"});
    AnimationEnds();
    EXPECT_FALSE(IsAlive(settings));
    EXPECT_FALSE(Panel()->IsShown()) << "the sharing popup is still up";

    ASSERT_TRUE(sharing->_shareMyDataToggle->IsOn()) << "a new player shares";
    ASSERT_TRUE(sharing->_yesBtn->Click());
    AnimationEnds();
    EXPECT_EQ(log, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_EQ(popups->PopupCount(), 0);
}

TEST_F(SettingPanelTest, ClosingTheSettingsBringsTheButtonBack) {
    Boot("Europe/Vienna");
    popups->ShowSetting();
    Panel()->_settingBtn->Click();
    auto* settings = Open<ConfigPopup>();
    AnimationEnds();
    settings->_closeBtn->Click();
    AnimationEnds();
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace quill
