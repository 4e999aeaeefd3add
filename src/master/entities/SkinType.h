#pragma once
// The kind of a skin. A stored value without a name stays as its number.

#include <cstdint>

namespace quill {

enum class SkinType : int32_t {
    None = 0,
    Normal = 1,
    Item = 2,
    Special = 3,
};

}  // namespace quill
