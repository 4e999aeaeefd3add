#pragma once
// The immediate-mode GUI pass: components that draw themselves (an off-screen locator, a debug
// overlay) call the Gui:: functions from their OnGUI. The calls are recorded as commands for
// this frame; the renderer draws them over the canvases after the frame's step. The list is
// cleared when the next frame starts.
//
// Coordinates are GUI pixels: origin top-left, y down. Gui::Matrix() transforms every rect
// drawn (RotateAroundPivot rotates it; save and restore it around a rotated draw). Gui::Color
// tints what is drawn.
//
//   draw      DrawTexture / DrawRect / Label
//   controls  Button (true on the frame a press that began inside it is released inside it)
//   state     Matrix / SetMatrix / RotateAroundPivot / Color / SetColor

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UiTypes.h"

namespace quill {

class World;

enum class GuiCommandKind { Texture, Rect, Label };

struct GuiCommand {
    GuiCommandKind kind = GuiCommandKind::Rect;
    Rect rect;                        // GUI pixels before the matrix
    Vector2 corners[4];               // after the matrix: top-left, top-right, bottom-right, bottom-left
    float rotationDegrees = 0;        // clockwise, from the matrix
    Color color{1, 1, 1, 1};          // tint (Gui::Color times the call's colour)
    SpriteRef sprite;                 // Texture
    std::string text;                 // Label
    float fontSizePixels = 16;        // Label
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GuiSystem {
public:
    static constexpr int kHookOrder = -900;  // input phase: clear before anything draws

    explicit GuiSystem(World& world);
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    const std::vector<GuiCommand>& Commands() const { return commands_; }
    void Record(GuiCommand command);              // applies the matrix and the tint
    const Affine2& Matrix() const { return matrix_; }
    void SetMatrix(const Affine2& m) { matrix_ = m; }
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    World& GetWorld() { return world_; }

private:
    World& world_;
    uint64_t hook_ = 0;
    std::vector<GuiCommand> commands_;
    Affine2 matrix_;
    Color tint_{1, 1, 1, 1};
};

namespace Gui {
void DrawTexture(const Rect& rect, const SpriteRef& sprite);
void DrawRect(const Rect& rect, const Color& color);
void Label(const Rect& rect, const std::string& text, float fontSizePixels = 16,
           TextAnchor alignment = TextAnchor::UpperLeft);
bool Button(const Rect& rect, const std::string& text);
Affine2 Matrix();
void SetMatrix(const Affine2& matrix);
void RotateAroundPivot(float degreesClockwise, Vector2 pivot);
Color GetColor();
void SetColor(const Color& color);
// The screen's size in GUI pixels.
float ScreenWidth();
float ScreenHeight();
}  // namespace Gui

}  // namespace quill
