#include "creative/CustomTeleporter.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace quill {

void CustomTeleporter::Start() { curTeleportTime = teleportTime; }

void CustomTeleporter::RemapReferences(const RefMap& map) {
    for (Ref<Transform>& pad : destinationPad) map.Remap(pad);
    map.Remap(subject);
    map.Remap(teleportSound);
    map.Remap(teleportPadSound);
}

bool CustomTeleporter::Passes(const SceneObject& object) const { return objectTag.empty() || object.CompareTag(objectTag); }

void CustomTeleporter::OnTriggerEnter(Collider& other) {
    if (!Passes(*other.Owner())) return;
    subject = other.Owner()->GetTransform();
    inside = true;
    if (buttonTeleport) arrived = false;
}

void CustomTeleporter::OnTriggerExit(Collider& other) {
    if (!Passes(*other.Owner())) return;
    inside = false;
    curTeleportTime = teleportTime;
    if (subject.Get() == other.Owner()->GetTransform()) arrived = false;
    subject = nullptr;
}

void CustomTeleporter::Update() {
    const bool buttonDown = buttonTeleport && !buttonName.empty() && Input::GetAxis(buttonName) != 0;
    const bool pressed = buttonDown && !buttonWasDown_;
    buttonWasDown_ = buttonDown;
    if (!inside || arrived || !teleportPadOn) return;
    if (IsDue(pressed)) Teleport();
}

// Whether the subject goes this frame: at once, when the delay has run out, or on the press.
bool CustomTeleporter::IsDue(bool buttonPressed) {
    if (instantTeleport) return true;
    if (delayedTeleport) {
        curTeleportTime -= Time::DeltaTime();
        if (curTeleportTime > 0) return false;
        curTeleportTime = teleportTime;
        return true;
    }
    return buttonTeleport && buttonPressed;
}

Transform* CustomTeleporter::PickDestination() const {
    if (destinationPad.empty()) return nullptr;
    const int index = randomTeleport ? Random::Range(0, static_cast<int>(destinationPad.size())) : 0;
    return destinationPad[static_cast<size_t>(index)].Get();
}

void CustomTeleporter::Teleport() {
    Transform* destination = PickDestination();
    Transform* traveller = subject.Get();
    if (destination == nullptr || traveller == nullptr) return;
    if (auto* pad = destination->Owner()->GetComponent<CustomTeleporter>()) pad->arrived = true;
    traveller->SetPosition(destination->Position() + Vector3{0, teleportationHeightOffset, 0});
    if (AudioSource* sound = teleportSound.Get()) sound->Play();
}

}  // namespace quill
