#pragma once
// Text: a string drawn in its rectangle. FontSize is in canvas units (the renderer multiplies
// by the canvas scale); Alignment places the block; lines wrap at the rectangle's width unless
// wrapping is off. With RichText on, <color=#rrggbb>...</color>, <b>, <i> and <size=n> tags
// are markup for the renderer; PlainText() gives the string without them. An outline (a
// colour with alpha above 0 and a width in canvas units) rims every glyph, so a text stays
// readable over the 3D scene.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace quill {

class Text final : public Graphic {
    QUILL_COMPONENT(Text)
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    std::string PlainText() const;                    // without rich-text tags
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size > 0 ? size : 1.0f; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    const Color& OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width > 0 ? width : 0.0f;
    }

private:
    std::string text_;
    float fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    Color outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
};

}  // namespace quill
