#pragma once
// Popup: the ids of the popups the popup manager creates, and the resource each is made from
// (below ResourcesData::PopupPath, "Prefabs/Popup").

#include <optional>
#include <string>

namespace quill {

enum class Popup {
    Common = 0,                      // "CmnPopup": the boot messages
    NormalSkinPopup = 1,             // "NormalSkinPopup"
    SpecialSkinPopup = 2,            // "SpecialSkinPopup"
    SelectBoxPopup = 3,              // "SelectBoxPopup"
    ItemPopup = 4,                   // "ItemPopup"
    ConfirmationOfTermsPopup = 5,    // "GDPR/ConfirmationOfTermsPopup"
    ConfigPopup = 6,                 // "GDPR/ConfigPopup"
    GDPRConfigPopup = 7,             // "GDPR/GDPRConfigPopup"
};

// The resource name of a popup ("CmnPopup", "GDPR/ConfigPopup", ...); nothing for a value
// outside the table.
std::optional<std::string> PopupResourceName(Popup popup);
// The resource path VelResource loads it from: "Prefabs/Popup/" + the resource name.
std::optional<std::string> PopupResourcePath(Popup popup);

}  // namespace quill
