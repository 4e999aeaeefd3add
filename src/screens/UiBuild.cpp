/*
 * Makes the basic pieces of a screen built in code, each helper adding to a simpler one: AddRect
 * creates and places the child, AddPanel puts a coloured image on it, and shapes, framed boxes,
 * buttons and toggles start from a panel. Shapes, icons and texts are set to ignore touches, so a
 * tap on a button or toggle reaches its own panel. The framed and icon helpers keep a plain colour
 * when their sprite cannot be loaded.
 */
#include "screens/UiBuild.h"

#include "common/VelResource.h"

namespace quill::UiBuild {

RectTransform* AddRect(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    SceneObject* child = parent.CreateChild(name);
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* AddStretched(SceneObject& parent, const std::string& name) {
    // The empty size is only a starting value; Stretch comes last so that AddRect's placement does
    // not override it.
    RectTransform* rect = AddRect(parent, name, {});
    rect->Stretch();
    return rect;
}

Image* AddImage(SceneObject& object, Color color, bool catchesTouches) {
    auto* image = object.AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesTouches);
    return image;
}

SceneObject* AddPanel(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color) {
    SceneObject* panel = AddRect(parent, name, size, position)->Owner();
    AddImage(*panel, color);
    return panel;
}

Image* AddShape(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color) {
    Image* image = AddPanel(parent, name, size, position, color)->GetComponent<Image>();
    // Switched off after AddPanel, which leaves the touch setting at its default, to keep
    // decoration from catching taps.
    image->SetRaycastTarget(false);
    return image;
}

Image* AddDisc(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color) {
    Image* image = AddShape(parent, name, size, position, color);
    image->SetSprite(VelResource::LoadSprite("UI/Disc"));
    return image;
}

Text* AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vector2 size,
               Vector2 position, float fontSize) {
    SceneObject* object = AddRect(parent, name, size, position)->Owner();
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor({0.12f, 0.12f, 0.16f, 1});
    label->SetRaycastTarget(false);
    return label;
}

Image* AddFramed(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color,
                 const std::string& sprite) {
    Image* image = AddPanel(parent, name, size, position, color)->GetComponent<Image>();
    UseSlicedSprite(*image, sprite);
    return image;
}

void UseSlicedSprite(Image& image, const std::string& sprite) {
    SpriteRef loaded = VelResource::LoadSprite(sprite);
    if (!loaded) return;  // without the art the image stays its plain colour
    image.SetSprite(loaded);
    // Sliced drawing keeps the sprite's border at its own size, so one frame image fits boxes of
    // different proportions.
    image.SetType(ImageType::Sliced);
}

Image* AddIconImage(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& sprite, Color fallbackColor) {
    Image* image = AddShape(parent, name, size, position, fallbackColor);
    if (SpriteRef loaded = VelResource::LoadSprite(sprite)) {
        image->SetSprite(loaded);
        // The colour acts as a tint, so white lets the art appear in its own colours; the fallback
        // colour remains only when no sprite was loaded.
        image->SetColor({1, 1, 1, 1});
        image->SetPreserveAspect(true);
    }
    return image;
}

ButtonParts AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vector2 size,
                      Vector2 position, Color color) {
    SceneObject* object = AddPanel(parent, name, size, position, color);
    // A visible button wears the shipped light button face, tinted its colour; a see-through
    // one (a whole-screen tap area) stays a plain rect.
    if (color.a >= kVisibleButtonAlpha) UseSlicedSprite(*object->GetComponent<Image>(), kButtonSprite);
    ButtonParts parts;
    parts.button = object->AddComponent<Button>();
    parts.button->SetTargetGraphic(object->GetComponent<Image>());
    // The label is as large as the button and ignores touches, so taps land on the panel beneath
    // it.
    parts.label = AddLabel(*object, "Text", label, size, {}, 30);
    parts.label->SetColor({1, 1, 1, 1});
    parts.label->SetBold(true);
    return parts;
}

Toggle* AddToggle(SceneObject& parent, const std::string& name, const std::string& label, Vector2 position,
                  bool isOn) {
    SceneObject* box = AddPanel(parent, name, {44, 44}, position, {0.85f, 0.86f, 0.9f, 1});
    auto* toggle = box->AddComponent<Toggle>();
    toggle->SetTargetGraphic(box->GetComponent<Image>());
    SceneObject* mark = AddPanel(*box, "Checkmark", {28, 28}, {}, {0.2f, 0.62f, 0.35f, 1});
    mark->GetComponent<Image>()->SetRaycastTarget(false);
    toggle->SetCheckmark(mark->GetComponent<Image>());
    // Sets the starting state without raising a change event, so building a screen does not look
    // like a player's choice.
    toggle->SetIsOnWithoutNotify(isOn);
    // Measured from the box's centre: 360 wide at x = 210 runs from 30 to 390, and the 44 wide box
    // ends at 22, so the left-aligned text starts 8 beyond it.
    Text* text = AddLabel(*box, "Label", label, {360, 44}, {210, 0}, 24);
    text->SetAlignment(TextAnchor::MiddleLeft);
    return toggle;
}

}  // namespace quill::UiBuild
