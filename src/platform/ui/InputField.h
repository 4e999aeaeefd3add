#pragma once
// InputField: a one-line text entry. A click focuses it; while focused, typed text (from the
// input layer) is added, Backspace removes the last character, Return (or a press anywhere
// else) ends the edit and runs the end-of-edit listeners with the text. The Placeholder
// graphic shows while the text is empty; the TextComponent shows the text.
//
// ContentType IntegerNumber accepts digits and a leading minus only; CharacterLimit (0 = none)
// counts characters, not bytes.

#include <string>

#include "platform/core/Ref.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace quill {

enum class InputContentType { Standard, IntegerNumber };

class InputField final : public Selectable {
    QUILL_COMPONENT(InputField)
public:
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);              // filtered; notifies value change
    void SetTextWithoutNotify(const std::string& text);
    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }
    Observable<std::string> OnEndEditAsObservable();

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text) { textComponent_ = text; Refresh(); }
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder) { placeholder_ = placeholder; Refresh(); }
    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType type) { contentType_ = type; }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();                          // focus (when interactable)
    void DeactivateInputField();                        // end the edit (runs end of edit)
    // Applies this frame's typed text and editing keys (UiSystem calls it while focused).
    void ProcessKeyboard(const std::string& typed, bool backspace, bool submit);

    void OnPointerClick(const PointerEventData& e) override { ActivateInputField(); }
    void OnDisable() override;
    void RemapReferences(const RefMap& map) override;

private:
    std::string Filter(const std::string& text) const;
    void Refresh();

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace quill
