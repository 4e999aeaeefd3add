#pragma once
// The code-built resources of the reward popups below "Prefabs/Popup": "NormalSkinPopup",
// "ItemPopup", "SpecialSkinPopup" and "SelectBoxPopup" (with its nine boxes, each with the box animator of
// "Idle", "BoxWait@Roop" and "BoxOpen", and its three keys). Flat shapes until the game's art
// lands: the shipped white disc for coins, keys and heads, plain panels for boxes and lids.

#include <memory>

#include "platform/anim/AnimatorController.h"

namespace quill {

class AssetRegistry;

// The controller of a treasure box: "Idle" (default), "BoxWait@Roop" (a 1-s loop), "BoxOpen".
std::shared_ptr<const AnimatorController> BoxAnimatorController();

// The new home screen's skill gauge with its skill choice (SelectSkillPopup.h).
inline constexpr const char* kSkillPanelResource = "Prefabs/Home/SkillPanel";

// Registers the four popups and the skill panel, replacing earlier registrations.
void RegisterRewardPopupTemplates(AssetRegistry& registry);

}  // namespace quill
