#pragma once
// Checking and building the addresses handed to the system's URL handler.
//
//   IsOpenableUrl      an http(s) address with a host, or a mailto address, in plain URI characters
//   IsMailAddress      a plain "local@domain" address that can stand in a mailto address
//   EscapeDataString   percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~
//   MailtoUrl          "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body

#include <string>
#include <string_view>

namespace quill {

// Whether the address may be opened; when not, why (in `why`, when given).
bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);
// Whether the text is a mail address of letters, digits and ". _ + -" around one "@".
bool IsMailAddress(std::string_view address);
// The text with every byte outside the unreserved characters written as %XX.
std::string EscapeDataString(std::string_view text);
// The mailto address of a mail with the given subject and body.
std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace quill
