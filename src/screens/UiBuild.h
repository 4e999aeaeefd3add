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
