#pragma once
// CustomTeleporter: a teleport pad of the creative scenes. An object that steps on the pad (its
// trigger volume) and carries the pad's tag is sent to a destination pad — at once, after a delay
// while it stays, or when a button is pressed — and placed above it; the destination marks it as
// arrived, so it is not sent straight back before it has stepped off.
//
//   settings   instantTeleport / delayedTeleport (teleportTime) / buttonTeleport (buttonKey),
//              randomTeleport, objectTag, destinationPad, teleportationHeightOffset, teleportPadOn
//   state      curTeleportTime, inside, arrived, subject
//   Teleport   sends the subject now
//
// Only objects whose tag is objectTag teleport; an empty tag lets any object through. The tag's
// default is the scene editor's hint text, kept as it is: a pad left at its default teleports
// only objects carrying exactly that text as their tag (so, in practice, none).
// The input layer has no named buttons: the button is a key (buttonKey).

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace quill {

class Transform;

class CustomTeleporter final : public Component {
    QUILL_COMPONENT(CustomTeleporter)
public:
    static constexpr const char* kDefaultObjectTag = "if empty, any object will tp";

    // ---- Settings (scene data) -------------------------------------------------------------
    bool instantTeleport = false;
    bool randomTeleport = false;                    // a random destination pad, else the first
    bool buttonTeleport = false;
    KeyCode buttonKey = KeyCode::None;              // the button of buttonTeleport
    bool delayedTeleport = false;
    float teleportTime = 3;                         // seconds on the pad before a delayed teleport
    std::string objectTag = kDefaultObjectTag;      // "" lets any object through
    std::vector<Ref<Transform>> destinationPad;
    float teleportationHeightOffset = 1;
    Ref<AudioSource> teleportSound;
    Ref<AudioSource> teleportPadSound;
    bool teleportPadOn = true;

    // ---- State -----------------------------------------------------------------------------
    float curTeleportTime = 0;
    bool inside = false;
    bool arrived = false;                           // the subject came here by teleport
    Ref<Transform> subject;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void RemapReferences(const RefMap& map) override;

    // Sends the subject to a destination pad now (nothing without a subject or a destination).
    void Teleport();

private:
    bool Passes(const Collider& other) const;       // the tag filter
};

}  // namespace quill
