#pragma once
// The items of a debug list, each made from the template of its name under "Prefabs/Debug":
//
//   DebugItem              a title and a button (plain items, page entries, text lines)
//   DebugToggleItem        ... and a toggle, flipped by the button
//   DebugChangeValueItem   ... and a plus and a minus button
//   DebugInputFIeldItem    ... and a number field, read when the button is pressed
//
// RegisterDebugTemplates builds the five templates (the four items and the list "DebugList")
// in code and offers them to the registry; a file a designer puts at the path wins.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class AssetRegistry;
class Button;
class InputField;
class Text;
class Toggle;

namespace DebugMenu {

enum class ColorEnum { White = 0, Green = 1 };

class DebugItem : public Component {
    QUILL_COMPONENT(DebugItem)
public:
    void SetTitle(const std::string& title, ColorEnum color = ColorEnum::White);
    std::string Title() const;
    ColorEnum TitleColor() const { return color_; }
    Button* GetButton() const { return btn_.Get(); }
    void RemapReferences(const RefMap& map) override;

    Ref<Text> title_;
    Ref<Button> btn_;

private:
    ColorEnum color_ = ColorEnum::White;
};

class DebugToggleItem final : public DebugItem {
    QUILL_COMPONENT(DebugToggleItem)
public:
    void RemapReferences(const RefMap& map) override;
    Ref<Toggle> toggle_;
};

class DebugChangeValueItem final : public DebugItem {
    QUILL_COMPONENT(DebugChangeValueItem)
public:
    void RemapReferences(const RefMap& map) override;
    Ref<Button> plus_;
    Ref<Button> minus_;
};

class DebugInputFIeldItem final : public DebugItem {
    QUILL_COMPONENT(DebugInputFIeldItem)
public:
    void RemapReferences(const RefMap& map) override;
    Ref<InputField> input_;
};

// The resource folder of the menu's templates.
inline constexpr const char* kDebugPrefabs = "Prefabs/Debug";
void RegisterDebugTemplates(AssetRegistry& registry);

}  // namespace DebugMenu
}  // namespace quill
