#pragma once
// UiBuild: small helpers for the screens that are built in code (popups, panels, the loading
// screen): a rect, a coloured panel, a label, a button with its label, a toggle with its
// checkmark. Every helper works on templates and on live objects alike. Sizes and positions
// are canvas units (reference 640 x 1136); a position is the pivot's offset from the anchor.

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace quill::UiBuild {

// A child of `parent` with a rect of `size` at `position` from the parent's centre.
RectTransform* AddRect(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position = {});
// A child rect that covers the whole parent.
RectTransform* AddStretched(SceneObject& parent, const std::string& name);
// Gives `object` an image of `color`; `catchesTouches` makes it block what lies behind.
Image* AddImage(SceneObject& object, Color color, bool catchesTouches = true);
// A child rect with a coloured image.
SceneObject* AddPanel(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color);
// A child rect with a text that does not catch touches.
Text* AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vector2 size,
               Vector2 position, float fontSize = 28);

// A child panel that does not catch touches (a flat shape of a picture).
Image* AddShape(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color);
// A child disc of `size` (the shipped white disc "UI/Disc" tinted `color`) that does not catch
// touches: coins, keys, heads, the roulette's bands.
Image* AddDisc(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color);

// A child panel that wears the sliced sprite `sprite` (a frame, a panel) tinted `color`; the
// plain colour where the sprite is missing.
Image* AddFramed(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color,
                 const std::string& sprite);
// Gives `image` the sliced sprite `sprite` when the art has it.
void UseSlicedSprite(Image& image, const std::string& sprite);
// A child icon of the art's set (e.g. "Sprites/Icons/Coin") in its own colours, kept in its
// proportions, that does not catch touches; a flat shape of `fallbackColor` without the art.
Image* AddIconImage(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& sprite, Color fallbackColor);

// The shipped art the built screens wear (art-and-sound.md).
inline constexpr const char* kButtonSprite = "Sprites/UI/Button_Gray";  // light face, tinted per button
inline constexpr const char* kPanelSprite = "Sprites/UI/Panel";
inline constexpr const char* kPopupFrameSprite = "Sprites/UI/Popup_Frame";
inline constexpr const char* kCellFrameSprite = "Sprites/UI/Cell_Frame";
inline constexpr const char* kCoinIcon = "Sprites/Icons/Coin";
inline constexpr const char* kKeyIcon = "Sprites/Icons/Key";
// Buttons at least this opaque wear the button face; fainter ones are tap areas.
inline constexpr float kVisibleButtonAlpha = 0.5f;

// The colours of the result and reward popups until the game's art lands.
namespace Palette {
inline constexpr Color Gold{1.0f, 0.78f, 0.16f, 1};    // coins, lit keys, buy buttons
inline constexpr Color Green{0.2f, 0.66f, 0.32f, 1};   // rewarded-video buttons
inline constexpr Color Blue{0.2f, 0.5f, 0.86f, 1};     // play again
inline constexpr Color Grey{0.55f, 0.56f, 0.6f, 1};    // leave buttons
inline constexpr Color Ink{0.16f, 0.16f, 0.22f, 1};    // dark text and parts
}  // namespace Palette

struct ButtonParts {
    Button* button = nullptr;
    Text* label = nullptr;
};
// A child button (image + button) with a label child "Text"; a visible one wears the shipped
// button face tinted `color` (the image's colour stays `color`).
ButtonParts AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vector2 size,
                      Vector2 position, Color color);
// A child toggle (a box with a checkmark child) with a label to its right.
Toggle* AddToggle(SceneObject& parent, const std::string& name, const std::string& label, Vector2 position,
                  bool isOn);

}  // namespace quill::UiBuild
