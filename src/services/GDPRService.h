#pragma once
// GDPRService: the data-protection rules of the consent screens. It decides once, when the game
// manager makes it at start-up, whether the device's time zone is one of the data-protection
// zones (37 European identifiers, exact and case-sensitive), and it builds the support and
// data-deletion mails.
//
//   zones     IsGDPRTimeZone (a failed time-zone read counts as outside the zones)
//   partners  GetGDPRPartnerLinks: the "gdpr_partner_link" master list
//   mails     OpenContactUsMailer / OpenDeleteAllMyDataMailer / OpenMailer; the body's
//             "{os_name}", "{app_version}", "{model}" and "{idfa}" are filled in first

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "master/entities/GDPRPartnerLinkEntity.h"
#include "platform/os/UrlOpener.h"

namespace quill {

// The facts a support mail's body may ask for.
struct MailDeviceFacts {
    std::string osName;       // {os_name}
    std::string appVersion;   // {app_version}
    std::string model;        // {model}
    std::string idfa;         // {idfa}: the advertising identifier
    static MailDeviceFacts OfThisDevice();
};

// `body` with every occurrence of the four placeholders replaced.
std::string FillMailBody(std::string body, const MailDeviceFacts& facts);

class GDPRService {
public:
    // Reads the time-zone identifier; throws when the system names none.
    using TimeZoneReader = std::function<std::string()>;

    GDPRService();                                     // reads the system's time zone
    explicit GDPRService(TimeZoneReader readTimeZone);
    virtual ~GDPRService() = default;

    // The data-protection zones, in their order.
    static const std::vector<std::string>& DefaultTimeZoneNames();

    void InitIsGDPRTimeZone();
    bool IsGDPRTimeZone() const { return isGDPRTimeZone_; }
    // The identifier read at start-up ("" when the read failed).
    const std::string& TimeZoneName() const { return timeZoneName_; }

    // The partner links of the master data ("gdpr_partner_link"); empty until a source is set.
    using PartnerLinkSource = std::function<std::vector<GDPRPartnerLinkEntity>()>;
    void SetPartnerLinkSource(PartnerLinkSource source) { partnerLinks_ = std::move(source); }
    std::vector<GDPRPartnerLinkEntity> GetGDPRPartnerLinks() const;
    OpenResult OpenContactUsMailer() const;
    OpenResult OpenDeleteAllMyDataMailer() const;
    OpenResult OpenMailer(const std::string& address, const std::string& subject, const std::string& body) const;

private:
    PartnerLinkSource partnerLinks_;
    std::vector<std::string> gdprTimeZoneNames_;
    bool isGDPRTimeZone_ = false;
    std::string timeZoneName_;
    TimeZoneReader readTimeZone_;
};

}  // namespace quill
