#pragma once
// A hash map from keyword to value that is looked up with a string view, so that asking for
// a literal key never builds a std::string (ordinal comparison).

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quill {

struct KeywordHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <typename Value>
using KeywordMap = std::unordered_map<std::string, Value, KeywordHash, std::equal_to<>>;

}  // namespace quill
