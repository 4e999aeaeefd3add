/*
 * Checks how the service sorts time zones, fills the placeholders of a mail body and turns stored
 * words into a mailto address. The plain tests hand the service a lambda that stands for the
 * device's time zone. The mail tests keep one order: the words go into the model, BootConsent runs
 * for a zone, RecordUrls comes next, and only then is the mailer called and `opened` read.
 */
#include "services/GDPRService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/Uri.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

GDPRService InZone(const std::string& zone) {
    // The lambda keeps its own copy of the name, so the service can outlive the string passed in.
    return GDPRService([zone] { return zone; });
}

TEST(GDPRService, TheDataProtectionZonesAreExactNames) {
    // Neither the region prefix nor a loose match decides: Atlantic/Canary is inside and
    // Europe/Moscow outside, while a lower-case name or a trailing space fails.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Europe/London", true},  {"Europe/Paris", true},    {"Atlantic/Canary", true}, {"Asia/Nicosia", true},
        {"Europe/Moscow", false}, {"Asia/Tokyo", false},     {"europe/paris", false},   {"Europe/Paris ", false},
        {"", false},              {"America/New_York", false},
    };
    for (const auto& [zone, inside] : cases) EXPECT_EQ(InZone(zone).IsGDPRTimeZone(), inside) << zone;
    ASSERT_EQ(GDPRService::DefaultTimeZoneNames().size(), 37u);
    for (const std::string& zone : GDPRService::DefaultTimeZoneNames()) EXPECT_TRUE(InZone(zone).IsGDPRTimeZone()) << zone;
}

TEST(GDPRService, AFailedTimeZoneReadCountsAsOutsideTheZones) {
    // The return type must be spelled out: a lambda that only throws would deduce void and could
    // not serve as a reader of strings.
    const GDPRService service([]() -> std::string { throw std::runtime_error("no time zone"); });
    EXPECT_FALSE(service.IsGDPRTimeZone());
    EXPECT_EQ(service.TimeZoneName(), "");
}

TEST(GDPRService, EveryPlaceholderOfAMailBodyIsFilledIn) {
    const MailDeviceFacts facts{"Linux 6.1 x86_64", "1.2.3", "Desk 9", "ad-id"};
    EXPECT_EQ(FillMailBody("{model} and {model}", facts), "Desk 9 and Desk 9");
    EXPECT_EQ(FillMailBody("os={os_name} v={app_version} id={idfa} m={model}", facts),
              "os=Linux 6.1 x86_64 v=1.2.3 id=ad-id m=Desk 9");
    // An unknown name and an unclosed brace stay as they were written.
    EXPECT_EQ(FillMailBody("{modelx} {model", facts), "{modelx} {model");
}

class GDPRMail : public test::PopupTest {};

WordEntity Word(const std::string& keyword, const std::string& text) {
    WordEntity row;
    row.Keyword = keyword;
    row.Text = text;
    return row;
}

TEST_F(GDPRMail, TheContactMailIsAMailtoAddressWithTheEscapedWords) {
    data.model.WordList = {Word("cs_mail_adress", "support@example.com"), Word("cs_mail_subject", "Help & more"),
                           Word("cs_mail_body", "App {app_version}\nModel {model}")};
    BootConsent("Europe/Paris");
    RecordUrls();
    ASSERT_TRUE(Service::GDPR().OpenContactUsMailer().ok());
    const MailDeviceFacts facts = MailDeviceFacts::OfThisDevice();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MailtoUrl("support@example.com", "Help & more", FillMailBody("App {app_version}\nModel {model}", facts)));
    // The literal text pins the escaping itself: the word's own & becomes %26, so it cannot be
    // taken for the separator before body.
    EXPECT_NE(opened[0].find("subject=Help%20%26%20more&body=App%20"), std::string::npos) << opened[0];
}

TEST_F(GDPRMail, AMissingAddressWordOpensNoMail) {
    data.model.WordList = {Word("delete_all_my_data_mail_subject", "Delete"), Word("delete_all_my_data_mail_body", "x")};
    BootConsent("Europe/Paris");
    RecordUrls();
    EXPECT_FALSE(Service::GDPR().OpenDeleteAllMyDataMailer().ok());
    EXPECT_TRUE(opened.empty());
}

TEST_F(GDPRMail, AMissingBodyWordSendsItsFallbackText) {
    data.model.WordList = {Word("delete_all_my_data_mail_adress", "privacy@example.com")};
    BootConsent("Europe/Paris");
    RecordUrls();
    ASSERT_TRUE(Service::GDPR().OpenDeleteAllMyDataMailer().ok());
    ASSERT_EQ(opened.size(), 1u);
    // Unlike the address, a missing body does not stop the mail; the fallback names the absent key
    // and is escaped like any other text.
    EXPECT_NE(opened[0].find("body=" + EscapeDataString("key :delete_all_my_data_mail_body is none!")), std::string::npos)
        << opened[0];
}

}  // namespace
}  // namespace quill
