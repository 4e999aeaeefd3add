#pragma once
// The code-built resources of the result popups: "Prefabs/InGame/ClearPopup" and
// "Prefabs/InGame/GameOverPopup", both layouts in one template (ActivateUI picks one), with
// the popup animator ("Show", "Hide") and the roulette's segment and label templates.
// The paths are the flow's (screens/flow/FlowPopups.h).
// Until the game's art lands they are flat shapes: discs, rounded-free panels and labels.

namespace quill {

class AssetRegistry;

// Registers both templates, replacing earlier registrations.
void RegisterResultPopupTemplates(AssetRegistry& registry);

}  // namespace quill
