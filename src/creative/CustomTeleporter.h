#pragma once
// CustomTeleporter: a teleport pad of the recording scenes. An object that steps onto the pad
// (a trigger collider on the pad's object) is sent to a destination pad: at once, after
// `teleportTime` seconds on the pad, or when the button `buttonName` is pressed. It arrives
// raised by `teleportationHeightOffset` above the destination, which is marked `arrived` so
// the subject is not sent straight back: it goes again only once it has left that pad.
//
//   filter        `objectTag`: only objects with this exact tag teleport; empty lets any through
//   destination   the first of `destinationPad`, or a uniformly random one with `randomTeleport`
//   switch        `teleportPadOn` (a pad that is off keeps its subject)

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class AudioSource;
class Transform;

class CustomTeleporter final : public Component {
    QUILL_COMPONENT(CustomTeleporter)
public:
    static constexpr const char* kAnyObjectText = "if empty, any object will tp";

    bool instantTeleport = false;
    bool randomTeleport = false;
    bool buttonTeleport = false;
    std::string buttonName;
    bool delayedTeleport = false;
    float teleportTime = 3;
    std::string objectTag = kAnyObjectText;
    std::vector<Ref<Transform>> destinationPad;
    float teleportationHeightOffset = 1;
    float curTeleportTime = 0;
    bool inside = false;
    bool arrived = false;
    Ref<Transform> subject;
    Ref<AudioSource> teleportSound;
    Ref<AudioSource> teleportPadSound;
    bool teleportPadOn = true;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void RemapReferences(const RefMap& map) override;

private:
    bool Passes(const SceneObject& object) const;
    bool IsDue(bool buttonPressed);
    void Teleport();
    Transform* PickDestination() const;

    bool buttonWasDown_ = false;
};

}  // namespace quill
