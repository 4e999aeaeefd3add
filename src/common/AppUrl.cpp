/*
 * Checks an address, then gives it to the installed handler or, when that is empty, to UrlOpener;
 * OpenMail builds a mailto address and goes through Open, so it meets the same check.
 */
#include "common/AppUrl.h"

#include "platform/os/Uri.h"

namespace quill::AppUrl {
namespace {

// Built on first use, so SetHandler also works during static initialisation.
Handler& CurrentHandler() {
    static Handler handler;
    return handler;
}

}  // namespace

OpenResult Open(const std::string& url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) return OpenResult::Failure(why);
    if (const Handler& handler = CurrentHandler()) return handler(url);
    return UrlOpener().OpenUrl(url);
}

OpenResult OpenMail(const std::string& address, const std::string& subject, const std::string& body) {
    if (!IsMailAddress(address)) return OpenResult::Failure("not a mail address: '" + address + "'");
    return Open(MailtoUrl(address, subject, body));
}

void SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

}  // namespace quill::AppUrl
