#pragma once
// SkinTabButton: one tab of the skin screen — a button in the tab's colour with its label in
// the tab's text colour.

#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quill {

class SkinTabButton final : public Component {
    QUILL_COMPONENT(SkinTabButton)
public:
    Ref<Image> mainColor_;
    Ref<Button> btn_;
    Ref<Text> text_;

    void Init(std::function<void()> onClick, Color mainColor, Color textColor) {
        if (Image* image = mainColor_.Get()) image->SetColor(mainColor);
        if (Text* label = text_.Get()) label->SetColor(textColor);
        Button* button = btn_.Get();
        if (button == nullptr) return;
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(onClick));
    }
    void RemapReferences(const RefMap& map) override {
        map.Remap(mainColor_);
        map.Remap(btn_);
        map.Remap(text_);
    }
};

}  // namespace quill
