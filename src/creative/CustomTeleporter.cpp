/*
 * Moves a tagged object between pads. The trigger callbacks record who is on the pad, Update
 * decides from the mode flags when to send it, and Teleport does the move and marks the
 * destination pad. If several modes are set, instant wins over delayed and delayed over button.
 */
#include "creative/CustomTeleporter.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace quill {

void CustomTeleporter::Start() { curTeleportTime = teleportTime; }

bool CustomTeleporter::Passes(const Collider& other) const {
    return objectTag.empty() || other.Owner()->CompareTag(objectTag);
}

void CustomTeleporter::OnTriggerEnter(Collider& other) {
    if (!Passes(other)) return;
    subject = other.Owner()->GetTransform();
    inside = true;
    // A button pad drops the arrival mark on entry, so a subject just sent here can go on without
    // stepping off.
    if (buttonTeleport) arrived = false;
}

void CustomTeleporter::OnTriggerExit(Collider& other) {
    if (!Passes(other)) return;
    inside = false;
    // Leaving restarts the delay: after 2 of 3 seconds, a return waits the full 3 again.
    curTeleportTime = teleportTime;
    if (subject.Get() == other.Owner()->GetTransform()) arrived = false;
    subject = Ref<Transform>();
}

void CustomTeleporter::Update() {
    if (!inside || arrived || !teleportPadOn) return;
    if (instantTeleport) {
        Teleport();
    } else if (delayedTeleport) {
        curTeleportTime -= Time::DeltaTime();
        if (curTeleportTime > 0) return;
        Teleport();
        curTeleportTime = teleportTime;
    } else if (buttonTeleport && buttonKey != KeyCode::None && Input::GetKeyDown(buttonKey)) {
        Teleport();
    }
}

void CustomTeleporter::Teleport() {
    Transform* moving = subject.Get();
    if (moving == nullptr || destinationPad.empty()) return;
    const size_t index = randomTeleport ? static_cast<size_t>(Random::Range(0, static_cast<int>(destinationPad.size()))) : 0;
    Transform* destination = destinationPad[index].Get();
    if (destination == nullptr) return;
    // Marked before the move, so that the destination's Update already sees it; two instant pads
    // aimed at each other would otherwise swap the subject back and forth.
    if (CustomTeleporter* pad = destination->Owner()->GetComponent<CustomTeleporter>()) pad->arrived = true;
    moving->SetPosition(destination->Position() + Vector3{0, teleportationHeightOffset, 0});
    if (AudioSource* sound = teleportSound.Get()) sound->Play();
}

void CustomTeleporter::RemapReferences(const RefMap& map) {
    for (Ref<Transform>& pad : destinationPad) map.Remap(pad);
    map.Remap(teleportSound);
    map.Remap(teleportPadSound);
    map.Remap(subject);
}

}  // namespace quill
