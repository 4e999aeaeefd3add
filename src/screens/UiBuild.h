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
// A child button (image + button) with a label child "Text".
ButtonParts AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vector2 size,
                      Vector2 position, Color color);
// A child toggle (a box with a checkmark child) with a label to its right.
Toggle* AddToggle(SceneObject& parent, const std::string& name, const std::string& label, Vector2 position,
                  bool isOn);

}  // namespace quill::UiBuild
