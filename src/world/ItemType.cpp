/*
 * Converts item kinds to names and back through one table indexed by the enum value, so the
 * table's order must follow the enum.
 */
#include "world/ItemType.h"

#include <array>

namespace quill {
namespace {

constexpr std::array<std::string_view, ItemTypeCount> kNames{"Coin", "Key", "SpeedUp", "Jump",
                                                              "Warp", "Invisible", "Magnet"};

}  // namespace

std::string_view ItemTypeName(ItemType type) {
    const int index = static_cast<int>(type);
    // A value outside 0 to 6 gives an empty view.
    return index >= 0 && index < ItemTypeCount ? kNames[index] : std::string_view{};
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (int i = 0; i < ItemTypeCount; ++i)
        if (kNames[i] == name) return static_cast<ItemType>(i);
    return std::nullopt;
}

}  // namespace quill
