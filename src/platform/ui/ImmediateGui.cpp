/*
 * Records immediate-mode draw calls as commands for one frame. Each Gui:: drawing function fills a
 * GuiCommand and passes it to the current world's GuiSystem, where Record applies the matrix and
 * tint in force at that moment; changing either later affects only later calls. A hook in the
 * input phase empties the list and resets both, so drawing has to come after it in the frame.
 */
#include "platform/ui/ImmediateGui.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace quill {

GuiSystem::GuiSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Input, kHookOrder, [this] {
        commands_.clear();
        // A matrix or tint that a caller did not restore ends here instead of carrying over into
        // the next frame.
        matrix_ = Affine2();
        tint_ = {1, 1, 1, 1};
    });
}

// The hook's lambda captures this object, so it must not outlive it.
GuiSystem::~GuiSystem() { world_.RemoveHook(hook_); }

void GuiSystem::Record(GuiCommand command) {
    const Rect& r = command.rect;
    const Vector2 local[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    for (int i = 0; i < 4; ++i) command.corners[i] = matrix_.Apply(local[i]);
    // GUI space is y down, so an angle measured with atan2 there is already clockwise.
    command.rotationDegrees = std::atan2(matrix_.c, matrix_.a) * 180.0f / 3.14159265358979f;
    // Channels multiply: an alpha of 0.85 under a tint alpha of 0.5 is recorded as 0.425.
    command.color = {command.color.r * tint_.r, command.color.g * tint_.g, command.color.b * tint_.b,
                     command.color.a * tint_.a};
    commands_.push_back(std::move(command));
}

namespace Gui {

namespace {
GuiSystem& System() { return World::Current().System<GuiSystem>(); }
}  // namespace

void DrawTexture(const Rect& rect, const SpriteRef& sprite) {
    GuiCommand c;
    c.kind = GuiCommandKind::Texture;
    c.rect = rect;
    c.sprite = sprite;
    System().Record(std::move(c));
}

void DrawRect(const Rect& rect, const Color& color) {
    GuiCommand c;
    c.kind = GuiCommandKind::Rect;
    c.rect = rect;
    c.color = color;
    System().Record(std::move(c));
}

void Label(const Rect& rect, const std::string& text, float fontSizePixels, TextAnchor alignment) {
    GuiCommand c;
    c.kind = GuiCommandKind::Label;
    c.rect = rect;
    c.text = text;
    c.fontSizePixels = fontSizePixels;
    c.alignment = alignment;
    System().Record(std::move(c));
}

bool Button(const Rect& rect, const std::string& text) {
    DrawRect(rect, {0.2f, 0.2f, 0.2f, 0.85f});
    Label(rect, text, 16, TextAnchor::MiddleCenter);
    // Pointer positions are y up; the rect is in GUI space (y down) through the matrix.
    const InputSystem& input = Input::System();
    if (!input.PointerUpThisFrame()) return false;
    // Undoes the current matrix so the pointer can be tested against the untransformed rect. On a
    // screen 1000 pixels high, a pointer at y 700 first becomes GUI y 300.
    const Affine2 toGui = System().Matrix().Inverse();
    const float height = static_cast<float>(Screen::Height());
    const auto inside = [&](Vector2 screen) { return rect.Contains(toGui.Apply({screen.x, height - screen.y})); };
    // Both points are tested against the rect and matrix of the release frame, not those of the
    // press.
    return inside(input.PointerPressPosition()) && inside(input.PointerPosition());
}

Affine2 Matrix() { return System().Matrix(); }
void SetMatrix(const Affine2& matrix) { System().SetMatrix(matrix); }

void RotateAroundPivot(float degreesClockwise, Vector2 pivot) {
    // In y-down space a positive angle of the usual rotation formula turns clockwise on screen.
    const Affine2 r = Affine2::Translation(pivot) * Affine2::Rotation(degreesClockwise) * Affine2::Translation(-pivot);
    // Multiplying on the left applies the rotation after the existing matrix, so the pivot is in
    // final GUI pixels.
    System().SetMatrix(r * System().Matrix());
}

Color GetColor() { return System().Tint(); }
void SetColor(const Color& color) { System().SetTint(color); }
float ScreenWidth() { return static_cast<float>(Screen::Width()); }
float ScreenHeight() { return static_cast<float>(Screen::Height()); }

}  // namespace Gui

}  // namespace quill
