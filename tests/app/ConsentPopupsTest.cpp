/*
 * Drives the consent and settings popups through their real controls and checks button states, the
 * stored player and the addresses opened. A test fills `data.model` if it needs master rows, boots
 * the consent services with a time zone, creates a popup and clicks. RecordUrls collects addresses
 * in `opened`, which is how the tests count clicks that got through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/consent/ConfigPopup.h"
#include "screens/consent/ConfirmationOfTermsPopup.h"
#include "screens/consent/GDPRConfigPopup.h"
#include "common/GlobalWord.h"
#include "screens/consent/PartnerLinkCell.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

using test::kFrame;

class ConsentPopups : public test::PopupTest {
protected:
    // The id goes into the address, so a test can tell from `opened` which partner was clicked.
    GDPRPartnerLinkEntity Link(int32_t id, const std::string& title) {
        GDPRPartnerLinkEntity row;
        row.Id = id;
        row.Title = title;
        row.Url = "https://partner" + std::to_string(id) + ".example.com/privacy";
        return row;
    }
};

// The button has to follow the toggle both ways; agreeing once must not leave it usable after the
// agreement is taken back.
TEST_F(ConsentPopups, TheTermsYesButtonFollowsTheAgreeToAllToggle) {
    SetUpConsent("Europe/Paris");
    auto* terms = popups->Create<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup);
    ASSERT_NE(terms, nullptr);
    Button* yes = terms->yesBtn_.Get();
    EXPECT_FALSE(yes->Interactable());
    terms->agreeAllToggle_->Click();
    EXPECT_TRUE(yes->Interactable());
    terms->agreeAllToggle_->Click();
    EXPECT_FALSE(yes->Interactable());
    Frames(1);
    EXPECT_FALSE(yes->Click()) << "an unusable yes button does nothing";
    EXPECT_FALSE(terms->IsOk());
}

// The second terms click comes five frames after the first and is swallowed, but the privacy click
// in the same frame gets through, so each button has its own wait. After half a second the terms
// open again, which makes three addresses from four clicks.
TEST_F(ConsentPopups, TheTermsAndPrivacyButtonsOpenTheirPagesOncePerHalfSecond) {
    SetUpConsent("Europe/Paris");
    RecordUrls();
    auto* terms = popups->Create<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup);
    terms->termsOfUseBtn_->Click();
    Frames(5);
    terms->termsOfUseBtn_->Click();
    terms->privacyPolicyUseBtn_->Click();
    world->RunFor(0.5, kFrame);
    terms->termsOfUseBtn_->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{GlobalWord::TermsURL(), GlobalWord::PrivacyPolicyURL(),
                                                 GlobalWord::TermsURL()}));
}

// The yes button and the disabled image take turns, and deleting the data is possible only while
// sharing is off. The player entity is checked straight after each click, since no confirmation is
// needed for the change to count.
TEST_F(ConsentPopups, TheSharingPopupStartsFromTheStoredChoiceAndSavesEveryChange) {
    SetUpConsent("Europe/Paris");
    Player().IsShareMyData = true;
    auto* sharing = popups->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup);
    ASSERT_NE(sharing, nullptr);
    Toggle* toggle = sharing->shareMyDataToggle_.Get();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(sharing->yesBtn_->Owner()->ActiveSelf());
    EXPECT_FALSE(sharing->disableImageObject_->ActiveSelf());
    EXPECT_FALSE(sharing->deleteAllMyDataBtn_->Interactable());

    toggle->Click();  // sharing off
    EXPECT_FALSE(Player().IsShareMyData);
    EXPECT_FALSE(sharing->yesBtn_->Owner()->ActiveSelf());
    EXPECT_TRUE(sharing->disableImageObject_->ActiveSelf());
    EXPECT_TRUE(sharing->deleteAllMyDataBtn_->Interactable());

    toggle->Click();  // and on again
    EXPECT_TRUE(Player().IsShareMyData);
    EXPECT_TRUE(sharing->yesBtn_->Owner()->ActiveSelf());
    EXPECT_FALSE(sharing->deleteAllMyDataBtn_->Interactable());
}

TEST_F(ConsentPopups, TheSharingPopupListsThePartnersInMasterOrder) {
    // The ids run 3, 1 and the titles are not alphabetical either, so sorting by one or the other
    // would change the order and fail the test.
    data.model.GDPRPartnerLinkList = {Link(3, "Gamma Ads"), Link(1, "Alpha Analytics")};
    BootConsent("Europe/Berlin");
    RecordUrls();
    auto* sharing = popups->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup);
    const auto cells = sharing->scrollViewContent_->GetComponentsInChildren<PartnerLinkCell>();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->btnText_->GetText(), "Gamma Ads");
    EXPECT_EQ(cells[1]->btnText_->GetText(), "Alpha Analytics");

    cells[1]->linkBtn_->Click();
    Frames(3);
    cells[1]->linkBtn_->Click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://partner1.example.com/privacy"}) << "two taps within 0.5 s";
    world->RunFor(0.5, kFrame);
    cells[1]->linkBtn_->Click();
    // The first click and the one after the wait, not the one three frames later.
    EXPECT_EQ(opened.size(), 2u);
}

// A `file:` address must be refused although it comes from the master data like any other.
TEST_F(ConsentPopups, APartnerAddressThatIsNoWebPageIsNotOpened) {
    GDPRPartnerLinkEntity bad = Link(1, "Bad");
    bad.Url = "file:///etc/passwd";
    data.model.GDPRPartnerLinkList = {bad};
    BootConsent("Europe/Berlin");
    RecordUrls();
    auto* sharing = popups->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup);
    sharing->scrollViewContent_->GetComponentInChildren<PartnerLinkCell>()->linkBtn_->Click();
    EXPECT_TRUE(opened.empty());
}

// The flags are floats like the master parameters they become, which lets a case use a value such
// as 0.5.
struct SettingsCase {
    const char* zone;
    float contactFlag;
    float dataFlag;
    bool contactShown;
    bool dataShown;
};

// Only the value 1 turns a button on: 2 and 0.5 both leave it hidden, so neither "not zero" nor
// rounding up would pass. In Asia/Tokyo both stay hidden in spite of their flags.
TEST_F(ConsentPopups, TheSettingsPopupOffersContactAndDataSettingOnlyInTheZonesAndWhenAllowed) {
    const std::vector<SettingsCase> cases = {
        {"Europe/Rome", 1, 1, true, true},  {"Europe/Rome", 1, 0, true, false},
        {"Europe/Rome", 0, 1, false, true}, {"Europe/Rome", 2, 0.5f, false, false},
        {"Asia/Tokyo", 1, 1, false, false},
    };
    for (const SettingsCase& c : cases) {
        // Each case needs a new fixture, as the consent services are booted once per case.
        // Starting with TearDown keeps the calls paired: the first closes the framework's own
        // SetUp, and the framework's TearDown closes the last SetUp. The model must be filled
        // after SetUp and before the boot.
        TearDown();
        SetUp();
        data.model.ParameterList = {test::Param("is_show_eu_contact_us_btn", c.contactFlag),
                                    test::Param("is_show_eu_data_setting_btn", c.dataFlag)};
        BootConsent(c.zone);
        auto* settings = popups->Create<ConfigPopup>(Popup::ConfigPopup);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->contactUsBtn_->Owner()->ActiveSelf(), c.contactShown) << c.zone << " " << c.contactFlag;
        EXPECT_EQ(settings->dataSettingBtn_->Owner()->ActiveSelf(), c.dataShown) << c.zone << " " << c.dataFlag;
    }
}

// Both clicks fall in the same frame, well inside the wait, so the subscriber hears one. The popup
// only announces the request; opening the data setting is left to the subscriber.
TEST_F(ConsentPopups, TheDataSettingButtonAnnouncesItselfOncePerHalfSecond) {
    data.model.ParameterList = {test::Param("is_show_eu_data_setting_btn", 1)};
    BootConsent("Europe/Rome");
    auto* settings = popups->Create<ConfigPopup>(Popup::ConfigPopup);
    int asked = 0;
    settings->OnClickDataSetting().Subscribe([&] { ++asked; });
    settings->dataSettingBtn_->Click();
    settings->dataSettingBtn_->Click();
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace quill
