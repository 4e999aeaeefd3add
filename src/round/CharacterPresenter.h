#pragma once
// CharacterPresenter: builds one character of the round — model, view, input, trigger, effect
// objects, animator, forward ray and one component per state, and the stage world's parts
// (RoundWorld: trail, see-through copies, item behaviour, coin magnet, NPC control record) —
// and runs its state machine: the current state starts on every change of state and is
// updated with the steering direction every frame while the round is in Play.
//
//   building     Init(id, npcId, name), AddTrigger, AddMagnetEffect, AddLocatorHud, AddState,
//                SetDefaultState
//   subscriptions Bind / PlayerBind / NpcBind

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "round/CharacterStateType.h"

namespace quill {

class CharacterModel;
class CharacterView;
class Joystick;
class Collider;

class CharacterPresenter final : public Component {
    QUILL_COMPONENT(CharacterPresenter)
public:
    // Builds the character; once per character, after the round model exists.
    void Init(int id, int npcId, const std::string& name);

    void Bind();
    void PlayerBind();
    void NpcBind();
    void AddTrigger();
    void AddMagnetEffect();
    void AddLocatorHud(CharacterMoveType moveType);
    void AddState();
    void SetDefaultState();

    void SetJoystick(Joystick* joystick);
    CharacterView* View() const;

    void OnTriggerEnter(Collider& other) override;   // pick-ups, during play (to the stage world)
    void RemapReferences(const RefMap& map) override;

    std::shared_ptr<CharacterModel> Model;

private:
    Ref<CharacterView> view_;
    Ref<Joystick> joystick_;
};

}  // namespace quill
