/*
 * Builds one hidden icon per gimmick kind from a single table and later shows the one whose object
 * name matches. The name is the only link between the two functions, so icons must not be renamed
 * after they are built.
 */
#include "screens/gimmick/GimmickIcons.h"

#include <array>

#include "platform/core/SceneObject.h"
#include "screens/UiBuild.h"
#include "world/ItemType.h"

namespace quill {
namespace {

struct IconLook {
    ItemType type;
    Color color;
};

// Both creation and recognition read this table, so a kind added here gets an icon and is also
// hidden and shown correctly.
constexpr std::array<IconLook, 5> kIcons{{
    {ItemType::Jump, {0.25f, 0.62f, 0.95f, 1}},
    {ItemType::SpeedUp, {0.98f, 0.62f, 0.16f, 1}},
    {ItemType::Warp, {0.62f, 0.36f, 0.86f, 1}},
    {ItemType::Invisible, {0.45f, 0.5f, 0.58f, 1}},
    {ItemType::Magnet, {0.9f, 0.27f, 0.3f, 1}},
}};

bool IsIconName(const std::string& name) {
    for (const IconLook& icon : kIcons)
        if (ItemTypeName(icon.type) == name) return true;
    return false;
}

}  // namespace

void AddGimmickIcons(SceneObject& parent, Vector2 size, Vector2 position) {
    for (const IconLook& look : kIcons) {
        const std::string name(ItemTypeName(look.type));
        // The art's gimmick icon; a tile of the gimmick's colour with its initial without it.
        Image* image = UiBuild::AddIconImage(parent, name, size, position, "Sprites/Icons/Gimmick_" + name, look.color);
        SceneObject* icon = image->Owner();
        // The letter is sized from the tile: 100 high gives a font size of 55.
        if (!image->GetSprite())
            UiBuild::AddLabel(*icon, "Initial", name.substr(0, 1), size, {}, size.y * 0.55f)->SetColor({1, 1, 1, 1});
        icon->SetActive(false);
    }
}

SceneObject* ShowGimmickIcon(SceneObject& parent, const std::string& gimmickName) {
    SceneObject* shown = nullptr;
    for (const std::shared_ptr<SceneObject>& child : parent.Children()) {
        SceneObject* object = child.get();
        // The parent may hold other children, and they keep their state. An unknown gimmick name
        // hides all the icons and returns nullptr.
        if (!IsIconName(object->Name())) continue;
        const bool match = object->Name() == gimmickName;
        object->SetActive(match);
        if (match) shown = object;
    }
    return shown;
}

}  // namespace quill
