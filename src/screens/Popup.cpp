/*
 * Maps a popup id to its resource name and that name to a load path, with an empty optional
 * standing for an unknown id at both steps.
 */
#include "screens/Popup.h"

#include "common/ResourcesData.h"

namespace quill {

std::optional<std::string> PopupResourceName(Popup popup) {
    switch (popup) {
        case Popup::Common: return "CmnPopup";
        case Popup::NormalSkinPopup: return "NormalSkinPopup";
        case Popup::SpecialSkinPopup: return "SpecialSkinPopup";
        case Popup::SelectBoxPopup: return "SelectBoxPopup";
        case Popup::ItemPopup: return "ItemPopup";
        case Popup::ConfirmationOfTermsPopup: return "GDPR/ConfirmationOfTermsPopup";
        case Popup::ConfigPopup: return "GDPR/ConfigPopup";
        case Popup::GDPRConfigPopup: return "GDPR/GDPRConfigPopup";
    }
    // Reached only when the enum holds a value outside its enumerators, such as one cast from the
    // integer 8.
    return std::nullopt;
}

std::optional<std::string> PopupResourcePath(Popup popup) {
    const std::optional<std::string> name = PopupResourceName(popup);
    if (!name) return std::nullopt;
    return std::string(ResourcesData::PopupPath) + "/" + *name;
}

}  // namespace quill
