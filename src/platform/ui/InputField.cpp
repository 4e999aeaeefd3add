/*
 * Keeps a single line of UTF-8 text, filters what enters it and tells listeners about edits. Typed
 * input goes from ProcessKeyboard through SetText, which filters the whole text, stores it,
 * refreshes the shown graphics and then notifies. Focus is held both in a flag here and in
 * UiSystem, and the activate and deactivate methods change the two together.
 */
#include "platform/ui/InputField.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiStreams.h"
#include "platform/ui/UiSystem.h"

namespace quill {

namespace {

// Bytes of the form 10xxxxxx continue a character; any other byte starts one.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code points of a UTF-8 text (bytes of a broken sequence count one each).
size_t CountCharacters(const std::string& text) {
    size_t count = 0;
    for (const unsigned char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

// The text cut after `limit` characters, never inside a character.
std::string FirstCharacters(const std::string& text, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(text[i]))) continue;
        // Cuts at the start of the first character over the limit, so the last one kept has all
        // its bytes. With "aéb" and a limit of 2, the cut falls at byte 3, after both bytes of é.
        if (count == limit) return text.substr(0, i);
        ++count;
    }
    return text;
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Stops once the starting byte is gone: for é (C3 A9), A9 is removed first, then C3 ends
        // the loop.
        if (!IsContinuationByte(c)) return;
    }
}

}  // namespace

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    for (const char c : text) {
        if (c == '\n' || c == '\r') continue;  // one line
        if (contentType_ == InputContentType::IntegerNumber) {
            const bool digit = c >= '0' && c <= '9';
            // Tests the filtered output, not the input position: "ab-5" gives "-5", while "5-3"
            // gives "53".
            const bool leadingMinus = c == '-' && out.empty();
            if (!digit && !leadingMinus) continue;
        }
        out += c;
    }
    if (characterLimit_ > 0 && CountCharacters(out) > static_cast<size_t>(characterLimit_))
        out = FirstCharacters(out, static_cast<size_t>(characterLimit_));
    return out;
}

void InputField::SetText(const std::string& text) {
    const std::string filtered = Filter(text);
    // Compared after filtering, so input that is wholly rejected notifies nobody.
    if (filtered == text_) return;
    SetTextWithoutNotify(filtered);
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Filter(text);
    Refresh();
}

Observable<std::string> InputField::OnEndEditAsObservable() { return ListenerStream(this, &InputField::OnEndEdit); }

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    World::Current().System<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a listener that deactivates the field again returns at
    // the check above and the edit ends once.
    focused_ = false;
    if (auto* system = World::Current().FindSystem<UiSystem>()) system->ClearFocus(this);
    onEndEdit_.Invoke(text_);
}

void InputField::ProcessKeyboard(const std::string& typed, bool backspace, bool submit) {
    if (!focused_) return;
    std::string edited = text_;
    if (backspace) RemoveLastCharacter(edited);
    edited += typed;
    SetText(edited);
    // Runs after SetText so the end-of-edit listeners receive this frame's typing too.
    if (submit) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field also runs its end-of-edit listeners.
    DeactivateInputField();
}

void InputField::RemapReferences(const RefMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent_);
    map.Remap(placeholder_);
}

void InputField::Refresh() {
    if (Text* shown = textComponent_.Get()) shown->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

}  // namespace quill
