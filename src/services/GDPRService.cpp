/*
 * Decides whether the device lies in a data-protection time zone and opens prefilled mails. The
 * constructor reads the zone through a replaceable reader and stores the answer, so later queries
 * cost nothing. Both mail methods take address, subject and body from the word table and meet in
 * OpenMailer, which fills in the device facts before handing the mail over.
 */
#include "services/GDPRService.h"

#include <algorithm>
#include <exception>

#include "common/AppUrl.h"
#include "common/CommonNativePlugin.h"
#include "common/DebugLog.h"
#include "common/Service.h"
#include "master/VelDataManagerModel.h"
#include "master/WordService.h"
#include "platform/os/AppVersion.h"
#include "platform/os/DeviceInfo.h"

namespace quill {
namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` cannot loop
// forever. `from` must not be empty, as an empty string matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

MailDeviceFacts MailDeviceFacts::OfThisDevice() {
    // Values are matched to the fields by position, so this order has to follow the struct's
    // declaration.
    return {OperatingSystemDescription(), AppVersionName(), DeviceModel(), CommonNativePlugin::GetAndroidADID()};
}

std::string FillMailBody(std::string body, const MailDeviceFacts& facts) {
    ReplaceAll(body, "{os_name}", facts.osName);
    ReplaceAll(body, "{app_version}", facts.appVersion);
    ReplaceAll(body, "{model}", facts.model);
    ReplaceAll(body, "{idfa}", facts.idfa);
    return body;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& GDPRService::DefaultTimeZoneNames() {
    static const std::vector<std::string> names = {
        "Europe/Vienna",    "Europe/Brussels", "Europe/Sofia",     "Europe/Zagreb",     "Asia/Famagusta",
        "Asia/Nicosia",     "Europe/Prague",   "Europe/Copenhagen", "Europe/Tallinn",   "Europe/Helsinki",
        "Europe/Paris",     "Europe/Berlin",   "Europe/Athens",    "Europe/Budapest",   "Europe/Dublin",
        "Europe/Rome",      "Europe/Riga",     "Europe/Vilnius",   "Europe/Luxembourg", "Europe/Malta",
        "Europe/Amsterdam", "Europe/Warsaw",   "Europe/Lisbon",    "Atlantic/Azores",   "Atlantic/Madeira",
        "Europe/Bucharest", "Europe/Bratislava", "Europe/Ljubljana", "Europe/Madrid",   "Atlantic/Canary",
        "Africa/Ceuta",     "Europe/Stockholm", "Europe/Vaduz",    "Atlantic/Reykjavik", "Europe/Oslo",
        "Europe/London",    "Europe/Zurich",
    };
    return names;
}

// The explicit TimeZoneReader selects the constructor below, which does all the work.
GDPRService::GDPRService() : GDPRService(TimeZoneReader(&CommonNativePlugin::GetTimeZoneNeme)) {}

GDPRService::GDPRService(TimeZoneReader readTimeZone)
    : gdprTimeZoneNames_(DefaultTimeZoneNames()), readTimeZone_(std::move(readTimeZone)) {
    // Runs in the body because it needs both the zone list and the reader already in place.
    InitIsGDPRTimeZone();
}

void GDPRService::InitIsGDPRTimeZone() {
    // A device whose time zone cannot be read counts as outside the zones: the boot goes on
    // without the consent prompts instead of stopping.
    timeZoneName_.clear();
    // Reset together with the name before reading, so a repeated call that fails does not keep the
    // earlier answer.
    isGDPRTimeZone_ = false;
    if (!readTimeZone_) return;
    try {
        timeZoneName_ = readTimeZone_();
    } catch (const std::exception&) {
        // Name and flag keep their reset values here. Exceptions not derived from std::exception
        // are not caught and reach the caller.
        return;
    }
    DebugLog::Write("timeZoneName[" + timeZoneName_ + "]");
    isGDPRTimeZone_ = std::find(gdprTimeZoneNames_.begin(), gdprTimeZoneNames_.end(), timeZoneName_) !=
                      gdprTimeZoneNames_.end();
}

// Asks the source on every call and keeps no copy, so a source set later takes effect at once.
std::vector<GDPRPartnerLinkEntity> GDPRService::GetGDPRPartnerLinks() const {
    return partnerLinks_ ? partnerLinks_() : std::vector<GDPRPartnerLinkEntity>{};
}

OpenResult GDPRService::OpenContactUsMailer() const {
    const WordService& words = Service::Word();
    return OpenMailer(words.GetWord("cs_mail_adress"), words.GetWord("cs_mail_subject"),
                      words.GetWord("cs_mail_body"));
}

OpenResult GDPRService::OpenDeleteAllMyDataMailer() const {
    const WordService& words = Service::Word();
    return OpenMailer(words.GetWord("delete_all_my_data_mail_adress"), words.GetWord("delete_all_my_data_mail_subject"),
                      words.GetWord("delete_all_my_data_mail_body"));
}

OpenResult GDPRService::OpenMailer(const std::string& address, const std::string& subject,
                                   const std::string& body) const {
    // The facts are gathered anew for each mail, and only the body has its placeholders filled;
    // address and subject go out as given.
    return AppUrl::OpenMail(address, subject, FillMailBody(body, MailDeviceFacts::OfThisDevice()));
}

}  // namespace quill
