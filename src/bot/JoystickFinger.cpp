#include "bot/JoystickFinger.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace quill {

void JoystickFinger::Drag(Vector2 direction) {
    if (!joystick_) {
        Joystick* stick = World::Current().FindObjectOfType<Joystick>();
        if (stick == nullptr) return;
        joystick_ = Ref<Joystick>(stick);
    }
    // The stick's touch area, laid out on the screen (a headless round lays out only on demand).
    UiSystem& ui = World::Current().System<UiSystem>();
    ui.Layout();
    const RectTransform* area = joystick_->Owner()->GetComponent<RectTransform>();
    if (area == nullptr || !area->HasLayout()) return;
    InputSystem& input = Input::System();
    if (!down_) {
        // Where a thumb would go: the lower middle of the area, unless something lies on top.
        const Rect rect = area->ScreenRect();
        centre_ = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.25f};
        for (const Vector2 at : {Vector2{0.5f, 0.25f}, Vector2{0.5f, 0.15f}, Vector2{0.3f, 0.2f}, Vector2{0.7f, 0.2f},
                                 Vector2{0.5f, 0.5f}}) {
            const Vector2 point{rect.x + rect.width * at.x, rect.y + rect.height * at.y};
            if (ui.HitTest(point).target == joystick_.Get()) {
                centre_ = point;
                break;
            }
        }
        input.PointerDown(pointerId_, centre_);
        down_ = true;
    }
    // A full push: the stick's radius, from canvas units into screen pixels.
    const Vector2 local = area->LocalToScreen().Inverse().Apply(centre_);
    input.PointerMove(pointerId_, area->LocalToScreen().Apply(local + direction * joystick_->Radius()));
}

void JoystickFinger::Lift() {
    if (!down_) return;
    down_ = false;
    Input::System().PointerUp(pointerId_, centre_);
}

}  // namespace quill
