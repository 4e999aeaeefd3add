/*
 * Turns a marker read from course data into a live item: the reader at the end checks and stores
 * the fields, and Place instantiates the named template as a child of the marker. Both go through
 * IsPlaceable, so a name set by other code is checked again before a template is loaded.
 */
#include "world/CourseItem.h"

#include <array>
#include <string_view>

#include "common/VelResource.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/World.h"
#include "world/items/Warp.h"

namespace quill {
namespace {

// The gimmicks that stand in a course as field items; every type can be placed by hand except
// the key (the manager places it).
constexpr std::array<std::string_view, 4> kFieldItems{"Jump", "SpeedUp", "Warp", "Invisible"};
constexpr std::array<std::string_view, 6> kDirectItems{"Coin_Direct", "SpeedUp_Direct", "Jump_Direct",
                                                       "Warp_Direct", "Invisible_Direct", "Magnet_Direct"};

}  // namespace

bool CourseItem::IsPlaceable(const std::string& item) {
    for (std::string_view name : kFieldItems)
        if (item == name) return true;
    for (std::string_view name : kDirectItems)
        if (item == name) return true;
    return false;
}

SceneObject* CourseItem::Place() {
    // Repeated calls return the same object; only when the reference is empty is a new copy made.
    if (SceneObject* placed = placed_.Get()) return placed;
    if (!IsPlaceable(Item)) return nullptr;
    const SceneObject* original = VelResource::LoadTemplate("Items/" + Item);
    if (original == nullptr) return nullptr;
    SceneObject* copy = World::Current().Instantiate(*original, GetTransform()->Position(), GetTransform()->Rotation(),
                                                     GetTransform());
    // The template is shared by its copies, so the pair data has to come from the marker.
    if (auto* warp = copy->GetComponent<Parkour::Warp>()) {
        warp->UniqueId = UniqueId;
        warp->IsOtherWarp = IsOtherWarp;
    }
    placed_ = copy;
    return copy;
}

QUILL_COMPONENT_READER(CourseItem, [](CourseItem& marker, const Fields& f) {
    marker.Item = f.String("item");
    if (!CourseItem::IsPlaceable(marker.Item)) f.Fail("field \"item\": \"" + marker.Item + "\" is no placeable item");
    marker.IsOtherWarp = f.Bool("IsOtherWarp", false);
    if (f.Has("UniqueId")) {
        const auto id = WarpId::Parse(f.String("UniqueId"));
        if (!id) f.Fail("field \"UniqueId\": expected 32 hexadecimal digits");
        else marker.UniqueId = *id;
    }
    // Only the exact name "Warp" is held to this; "Warp_Direct" may leave the id out.
    if (marker.Item == "Warp" && marker.UniqueId.IsEmpty()) f.Fail("a field warp needs the \"UniqueId\" of its pair");
});

}  // namespace quill
