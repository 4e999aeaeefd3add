#include "platform/ui/Text.h"

#include <array>
#include <string_view>

namespace quill {

namespace {

// The tags a rich text may hold; anything else in angle brackets is shown as it stands.
bool IsMarkupTag(std::string_view tag) {
    constexpr std::array<std::string_view, 5> kNames = {"color", "b", "i", "size", "u"};
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    const size_t end = tag.find('=');
    const std::string_view name = tag.substr(0, end);
    for (const std::string_view known : kNames)
        if (name == known) return true;
    return false;
}

}  // namespace

std::string Text::PlainText() const {
    if (!richText_) return text_;
    std::string out;
    out.reserve(text_.size());
    size_t i = 0;
    while (i < text_.size()) {
        if (text_[i] == '<') {
            const size_t close = text_.find('>', i);
            if (close != std::string::npos && IsMarkupTag(std::string_view(text_).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += text_[i++];
    }
    return out;
}

}  // namespace quill
