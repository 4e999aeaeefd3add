/*
 * Judges addresses by their text alone and builds mailto addresses from raw text. IsOpenableUrl
 * checks the characters first, so its scheme and host tests see only plain ASCII without blanks.
 * MailtoUrl escapes the subject and body but inserts the address as given, so the address should
 * have passed IsMailAddress before. Nothing here keeps state.
 */
#include "platform/os/Uri.h"

#include <cctype>

namespace quill {
namespace {

// Explicit ranges keep the answer independent of the locale and leave out bytes above 127.
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsUnreserved(char c) { return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool IsReserved(char c) { return std::string_view(":/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos; }

// The cast is required: isxdigit is undefined for the negative values a plain char can have.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool Refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// Only the characters a URI may hold, with every "%" starting a two-digit escape.
bool HasOnlyUriCharacters(std::string_view url) {
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2 and fails at 0 + 2 >= 2, while
            // "%41" passes. The step of 2 plus the loop's own step then moves past the escape.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!IsUnreserved(c) && !IsReserved(c)) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* why) {
    if (!HasOnlyUriCharacters(url)) {
        return Refuse(why, "the address holds characters that are not allowed in a URI");
    }
    if (StartsWithIgnoreCase(url, "mailto:")) {
        // 7 is the length of "mailto:", so nothing follows the scheme.
        if (url.size() == 7) return Refuse(why, "the mail address is empty");
        return true;
    }
    std::string_view rest;
    if (StartsWithIgnoreCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithIgnoreCase(url, "http://")) rest = url.substr(7);
    else return Refuse(why, "only http, https and mailto addresses are opened");
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == '@' || host.front() == ':') {
        return Refuse(why, "the address has no host");
    }
    return true;
}

bool IsMailAddress(std::string_view address) {
    const size_t at = address.find('@');
    // Both sides must be non-empty, which also makes front() and back() below valid. A second "@"
    // falls into the domain and is refused by its character loop.
    if (at == 0 || at == std::string_view::npos || at + 1 >= address.size()) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    for (const char c : local) {
        if (!IsAlnum(c) && std::string_view("._+-").find(c) == std::string_view::npos) return false;
    }
    for (const char c : domain) {
        if (!IsAlnum(c) && c != '.' && c != '-') return false;
    }
    return domain.front() != '.' && domain.front() != '-' && domain.back() != '.';
}

// Works byte by byte, so a character of several UTF-8 bytes becomes several escapes: "é" is C3 A9
// and gives "%C3%A9". A space gives "%20", not "+".
std::string EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c)) {
            escaped += c;
            continue;
        }
        // A negative char would shift to a negative index into kHex; as an unsigned byte both
        // halves stay within 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        escaped += '%';
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0f];
    }
    return escaped;
}

// Escaping turns "&" in a subject into "%26", so it cannot begin another field, and a line break
// in the body into "%0A".
std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body) {
    return "mailto:" + std::string(address) + "?subject=" + EscapeDataString(subject) +
           "&body=" + EscapeDataString(body);
}

}  // namespace quill
