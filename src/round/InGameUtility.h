#pragma once
// Small helpers of the round: timer texts, stick direction classes, object-tree walks and
// copies, and the player's starting side.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "round/CharacterStateType.h"
#include "round/ObstacleType.h"

namespace quill {

class SceneObject;
class Transform;

namespace InGameUtility {

// "00:" and the whole seconds left counted up by one, two digits at least ("00:45", "00:07").
std::string GetNewTimerStr(float t);
// "00:" seconds ":" hundredths, each two digits at least.
std::string GetTimerStr(float t);
// The class of a stick direction; Touch when it gives none.
InputDirectionType GetInputDirectionType(Vector2 dir);
// Every descendant of `object`, depth first, parents before their children.
std::vector<SceneObject*> GetAllChild(const SceneObject& object);
// A copy of `original` under `parent` at local position zero, keeping the original's scale.
SceneObject* Clone(const SceneObject& original, Transform* parent);
// Escape in creative mode or when the stage starts as an escape, else Chase.
CharacterMoveType GetDefaultPlayerMoveType();
// A template of the built-in resources ("BuildIn/" + path), or nullptr when there is none.
const SceneObject* LoadTemplate(const std::string& path);
// A template by its path from the root of the resources, or nullptr.
const SceneObject* LoadTemplateFromRoot(const std::string& path);
// The medium haptic feedback of the round (catches, landings, items).
void PlayMediumVibration();

}  // namespace InGameUtility
}  // namespace quill
