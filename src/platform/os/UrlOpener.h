#pragma once
// Hands addresses to the desktop's URL handler (xdg-open): web pages, store pages and mails.
// The address is checked first (IsOpenableUrl) and passed as a single argument to the handler
// program, started directly without a shell, so no text of it is ever interpreted.
//
//   UrlOpener::OpenUrl      open an http(s) or mailto address
//   UrlOpener::ComposeMail  open the mail program with an address, a subject and a body
//   OpenResult              whether the handler was started (and, when waited for, succeeded)

#include <string>
#include <string_view>

#include "platform/core/Outcome.h"

namespace quill {

// The outcome of handing an address to the handler.
// The handler was started (and exited with 0, when waited for), or why not.
using OpenResult = Outcome<>;

class UrlOpener {
public:
    // program: the handler, looked up on PATH; waitForExit: wait for it and report its status
    // (otherwise it is reaped in the background).
    explicit UrlOpener(std::string program = "xdg-open", bool waitForExit = false);

    // Opens an http, https or mailto address; anything else is refused.
    OpenResult OpenUrl(std::string_view url) const;
    // Opens a new mail; the address must be a plain mail address, subject and body any text.
    OpenResult ComposeMail(std::string_view address, std::string_view subject, std::string_view body) const;

private:
    OpenResult Launch(const std::string& url) const;

    std::string program_;
    bool waitForExit_;
};

}  // namespace quill
