#pragma once
// CommonPopup: the generic message box (resource "CmnPopup"): a title, a text, and a yes
// button, a yes and a no button, or only the close button.

#include <string>

#include "screens/BasePopup.h"

namespace quill {

class CommonPopup : public BasePopup {
    QUILL_COMPONENT(CommonPopup)
public:
    using BasePopup::Init;
    // Sets the title and the text.
    void Init(const std::string& title, const std::string& desc);
    // The above, then the yes label; the yes button is shown.
    void Init(const std::string& title, const std::string& desc, const std::string& yes);
    // The above, then the no label; the no button is shown and the close button hidden.
    void Init(const std::string& title, const std::string& desc, const std::string& yes, const std::string& no);
    void HideCloseBtn();

    // What the popup says now (the texts of its title and description, "" without them).
    std::string Title() const;
    std::string Description() const;
};

}  // namespace quill
