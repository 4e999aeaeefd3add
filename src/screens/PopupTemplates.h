#pragma once
// The built-in popup resources that are made in code, and the popup manager's own object.
// Each popup is a template registered in the asset registry under its resource path
// ("BuildIn/Prefabs/Popup/" + name), with an animator whose controller has the states "Show"
// (the default, 0.25 s) and "Hide" (0.2 s), so the popup manager loads it like any asset.
//
//   frames      BuildPopupFrame: the shared look (dimmed background, window, title, text, yes,
//               no and close buttons) for a popup's own builder to fill in
//   registering RegisterCommonPopupTemplates: "CmnPopup" and the manager "Prefabs/Vel/VelPopupManager"

#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "screens/BasePopup.h"
#include "screens/BuiltInResources.h"
#include "screens/UiBuild.h"

namespace quill {

class AssetRegistry;

inline constexpr const char* kPopupManagerResource = "Prefabs/Vel/VelPopupManager";
inline constexpr float kPopupShowSeconds = 0.25f;
inline constexpr float kPopupHideSeconds = 0.2f;

// The controller every built-in popup plays: "Show" (default) and "Hide".
std::shared_ptr<const AnimatorController> PopupAnimatorController();

struct PopupFrame {
    std::shared_ptr<SceneObject> root;           // the template (animator on it)
    SceneObject* window = nullptr;               // the box the parts sit in
    Text* title = nullptr;
    Text* description = nullptr;
    UiBuild::ButtonParts yes;                    // active
    UiBuild::ButtonParts no;                     // inactive
    UiBuild::ButtonParts close;                  // active unless `withClose` is false
};
// The common parts of a popup of `windowSize`. Add the popup's component, then WirePopup.
PopupFrame BuildPopupFrame(const std::string& name, Vector2 windowSize, bool withClose);
// Points the base popup's parts at the frame's.
void WirePopup(BasePopup& popup, const PopupFrame& frame);

// Adds the component T of a popup whose own parts take the place of the text and the yes
// button: the frame's description and yes button are hidden, the rest is wired.
template <class T>
T* AddPartsPopup(PopupFrame& frame) {
    frame.description->Owner()->SetActive(false);
    frame.yes.button->Owner()->SetActive(false);
    T* popup = frame.root->AddComponent<T>();
    WirePopup(*popup, frame);
    popup->yesBtn_ = Ref<Button>();
    return popup;
}

// Registers "CmnPopup" under the popup folder and the popup manager's object, replacing
// earlier registrations.
void RegisterCommonPopupTemplates(AssetRegistry& registry);

}  // namespace quill
