#pragma once
// ItemType: the kinds of course items. The names are also resource names ("BuildIn/Items/" +
// name, "+ _Direct" for a hand-placed one) and gimmick names (ParkourGimmickEntity::GimmickName).

#include <optional>
#include <string_view>

namespace quill {

enum class ItemType { Coin = 0, Key = 1, SpeedUp = 2, Jump = 3, Warp = 4, Invisible = 5, Magnet = 6 };

inline constexpr int ItemTypeCount = 7;

// "Coin", "Key", "SpeedUp", "Jump", "Warp", "Invisible", "Magnet".
std::string_view ItemTypeName(ItemType type);
// The type of a name above; nothing for any other text.
std::optional<ItemType> ItemTypeFromName(std::string_view name);

}  // namespace quill
