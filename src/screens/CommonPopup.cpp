/*
 * Fills in a popup's texts and switches its buttons through Init overloads, where each longer one
 * calls the shorter one first. Parts the popup lacks are skipped, so the same calls work on popups
 * with fewer texts or buttons.
 */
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
    SetTextOf(title_, title);
    SetTextOf(description_, desc);
}

// Leaves the no and close buttons as they were, so their starting state decides whether they show.
void CommonPopup::Init(const std::string& title, const std::string& desc, const std::string& yes) {
    Init(title, desc);
    SetTextOf(yesTxt_, yes);
    SetButtonActive(yesBtn_, true);
}

void CommonPopup::Init(const std::string& title, const std::string& desc, const std::string& yes,
                       const std::string& no) {
    Init(title, desc, yes);
    SetTextOf(noTxt_, no);
    SetButtonActive(noBtn_, true);
    // Offering both yes and no takes the close button away, whatever its state was before.
    SetButtonActive(closeBtn_, false);
}

void CommonPopup::HideCloseBtn() { SetButtonActive(closeBtn_, false); }

std::string CommonPopup::Title() const { return title_ ? title_->GetText() : std::string(); }
std::string CommonPopup::Description() const { return description_ ? description_->GetText() : std::string(); }

}  // namespace quill
