#pragma once
// BoundedJson: JSON from outside the program (downloaded documents, asset files, server replies)
// parsed under bounds on its nesting depth and its count of values. The bounds are checked
// while the text is read, before the tree grows past them, so a small hostile text (65 KB of
// '[') is refused in fixed memory and time instead of building a tree a million levels deep.
//
//   JsonBounds        the deepest nesting and the most values a kind of document may have
//   ParseBoundedJson  the tree, or one line saying why the text is refused

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Outcome.h"

namespace quill {

struct JsonBounds {
    size_t maxDepth = 64;              // objects and arrays nested at most this deep (root: 1)
    size_t maxValues = 50'000'000;     // values of every kind (members' keys not counted)
};

// Parses `text` (nlohmann::json or nlohmann::ordered_json). Text that is not JSON, or that nests
// deeper or holds more values than the bounds allow, gives the failure.
template <class Json>
Outcome<Json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds);

extern template Outcome<nlohmann::json> ParseBoundedJson(std::string_view, const JsonBounds&);
extern template Outcome<nlohmann::ordered_json> ParseBoundedJson(std::string_view, const JsonBounds&);

}  // namespace quill
