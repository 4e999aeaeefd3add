#pragma once
// The steering sources of a character: the on-screen joystick for the player, the direction
// set by NPC control for NPCs. Once the round is finishing every input reads zero.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quill {

class Joystick;

class IInput {
public:
    virtual ~IInput() = default;
    virtual void Init() = 0;
    virtual void SetDirection(Vector2 direction) = 0;
    virtual Vector2 GetInputDirection() const = 0;   // (x, y) steers towards world (x, 0, y)
};

// True once the round's finish trigger is set: every input then reads zero.
bool IsInputLocked();

class PlayerInput final : public Component, public IInput {
    QUILL_COMPONENT(PlayerInput)
public:
    void Init() override {}
    void SetDirection(Vector2 direction) override {}      // the joystick steers the player
    Vector2 GetInputDirection() const override;           // the joystick's direction, normalised
    void SetJoystick(Joystick* joystick);
    void RemapReferences(const RefMap& map) override;

private:
    Ref<Joystick> joystick_;
};

class NpcInput final : public Component, public IInput {
    QUILL_COMPONENT(NpcInput)
public:
    void Init() override {}
    void SetDirection(Vector2 direction) override { direction_ = direction; }
    Vector2 GetInputDirection() const override;           // the last direction given

private:
    Vector2 direction_;
};

}  // namespace quill
