#pragma once
// The HTML colour parser of the engine.
//
//   TryParseHtmlColor   "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in any case) or a CSS
//                       colour name ("red", "rebeccapurple", any letter case); alpha 1 unless given

#include <optional>
#include <string_view>

#include "platform/core/Color.h"

namespace quill {

// The colour a code stands for, or nothing when the text is not one.
std::optional<Color> TryParseHtmlColor(std::string_view code);

}  // namespace quill
