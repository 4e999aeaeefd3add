#pragma once
// AppUrl: the phone's URL handler as the game calls it — web pages, store pages and mails go
// through here. By default the desktop's handler (UrlOpener, xdg-open) opens them; a test or a
// headless run installs a handler of its own (one that records, or one that opens nothing).

#include <functional>
#include <string>

#include "platform/os/UrlOpener.h"

namespace quill::AppUrl {

using Handler = std::function<OpenResult(const std::string& url)>;

// Opens an http(s) or mailto address (refused otherwise, before any handler sees it).
OpenResult Open(const std::string& url);
// Opens a new mail to `address` with the subject and body percent-encoded into the address.
OpenResult OpenMail(const std::string& address, const std::string& subject, const std::string& body);
// Replaces the handler; an empty one goes back to the desktop's.
void SetHandler(Handler handler);

}  // namespace quill::AppUrl
