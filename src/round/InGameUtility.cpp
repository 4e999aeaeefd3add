/*
 * Turns round values into timer texts and stick classes, walks and copies object trees, and works
 * out the player's starting side. The functions hold no state of their own and don't build on one
 * another. The starting side is read from the modes and the stage at each call, with creative mode
 * taking precedence, so the answer follows whatever those hold at that moment.
 */
#include "round/InGameUtility.h"

#include <cmath>

#include "common/VelResource.h"
#include "common/VelVibrateManager.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/World.h"
#include "common/Service.h"
#include "services/StageService.h"

namespace quill::InGameUtility {
namespace {

std::string TwoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

void CollectChildren(const SceneObject& object, std::vector<SceneObject*>& out) {
    for (const auto& child : object.Children()) {
        out.push_back(child.get());
        CollectChildren(*child, out);
    }
}

}  // namespace

// The cast drops the fraction before one is added, so 44.9 reads "00:45", 45.0 reads "00:46" and 0
// reads "00:01".
std::string GetNewTimerStr(float t) { return "00:" + TwoDigits(static_cast<int>(t) + 1); }

// Both parts are cut, not rounded: 7.25 splits into 7 and 25 and reads "00:07:25".
std::string GetTimerStr(float t) {
    const int seconds = static_cast<int>(t);
    const int hundredths = static_cast<int>((t - static_cast<float>(seconds)) * 100.0f);
    return "00:" + TwoDigits(seconds) + ":" + TwoDigits(hundredths);
}

InputDirectionType GetInputDirectionType(Vector2 dir) {
    // Compares the squared length, so a stick shorter than 0.00001 has no direction. Without this
    // test a zero vector would get angle 0 and count as Right.
    if (dir.x * dir.x + dir.y * dir.y < 1e-10f) return InputDirectionType::Touch;
    double angle = std::atan2(static_cast<double>(dir.y), static_cast<double>(dir.x)) * 180.0 / 3.14159265358979323846;
    if (angle < 0) angle += 360.0;
    // A shared edge goes to the earlier test: 45 is Right, 135 Up, 225 Left. The input (1, -1)
    // gives -45, becomes 315 and is Right.
    if (angle <= 45.0 || angle >= 315.0) return InputDirectionType::Right;
    if (angle <= 135.0) return InputDirectionType::Up;
    if (angle <= 225.0) return InputDirectionType::Left;
    return InputDirectionType::Down;
}

std::vector<SceneObject*> GetAllChild(const SceneObject& object) {
    std::vector<SceneObject*> out;
    CollectChildren(object, out);
    return out;
}

SceneObject* Clone(const SceneObject& original, Transform* parent) {
    SceneObject* copy = World::Current().Instantiate(original, parent);
    copy->GetTransform()->SetLocalPosition(Vector3::Zero());
    copy->GetTransform()->SetLocalScale(original.GetTransform()->LocalScale());
    return copy;
}

CharacterMoveType GetDefaultPlayerMoveType() {
    if (Service::Modes().IsCreativeMode) return CharacterMoveType::Escape;
    return Service::Stage().StartType == StartType::Escape ? CharacterMoveType::Escape : CharacterMoveType::Chase;
}

}  // namespace quill::InGameUtility

namespace quill::InGameUtility {

const SceneObject* LoadTemplate(const std::string& path) { return VelResource::LoadTemplate(path); }

const SceneObject* LoadTemplateFromRoot(const std::string& path) { return VelResource::Registry().LoadTemplate(path); }

void PlayMediumVibration() {
    if (VelVibrateManager* vibration = VelVibrateManager::I()) vibration->PlayVibrate(VibrateType::Medium);
}

}  // namespace quill::InGameUtility
