#include "screens/CommonPopup.h"

#include "platform/core/SceneObject.h"

namespace quill {
namespace {

void SetTextOf(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void SetButtonActive(const Ref<Button>& button, bool active) {
    if (Button* b = button.Get()) b->Owner()->SetActive(active);
}

}  // namespace

void CommonPopup::Init(const std::string& title, const std::string& desc) {
    BasePopup::Init();
    SetTextOf(_title, title);
    SetTextOf(_description, desc);
}

void CommonPopup::Init(const std::string& title, const std::string& desc, const std::string& yes) {
    Init(title, desc);
    SetTextOf(_yesTxt, yes);
    SetButtonActive(_yesBtn, true);
}

void CommonPopup::Init(const std::string& title, const std::string& desc, const std::string& yes,
                       const std::string& no) {
    Init(title, desc, yes);
    SetTextOf(_noTxt, no);
    SetButtonActive(_noBtn, true);
    SetButtonActive(_closeBtn, false);
}

void CommonPopup::HideCloseBtn() { SetButtonActive(_closeBtn, false); }

std::string CommonPopup::Title() const { return _title ? _title->GetText() : std::string(); }
std::string CommonPopup::Description() const { return _description ? _description->GetText() : std::string(); }

}  // namespace quill
