#pragma once
// CourseItem: a marker in a course file where an item stands — a hand-placed item ("Coin_Direct",
// "Jump_Direct", ...) or a field gimmick ("Jump", "SpeedUp", "Warp", "Invisible"). The course
// puts the item's template at the marker (as its child) when it is created; a field warp takes
// the marker's UniqueId and IsOtherWarp.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/items/WarpId.h"

namespace quill {

class SceneObject;

class CourseItem final : public Component {
    QUILL_COMPONENT(CourseItem)
public:
    // True for the item templates a marker may name.
    static bool IsPlaceable(const std::string& item);

    // Creates the item under the marker (once); nullptr when the template is missing.
    SceneObject* Place();
    SceneObject* Placed() const { return placed_.Get(); }

    std::string Item;                               // "Warp", "Coin_Direct", ...
    WarpId UniqueId;                                // field warps: shared with the partner
    bool IsOtherWarp = false;                       // field warps: removed after one use

    void RemapReferences(const RefMap& map) override { map.Remap(placed_); }

private:
    Ref<SceneObject> placed_;
};

}  // namespace quill
