#pragma once
// CharacterTrigger: the capsule through which a chaser catches an escaper, on the character's
// child "Trigger". Only a chaser's trigger listens: while an escaper's trigger stays in it,
// contact time accrues (only while the chaser runs, and not during the half-time break); once
// it exceeds the touch time and both the chaser and the escaper are running, the chaser
// catches it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class CharacterModel;
class CharacterPresenter;
class CapsuleCollider;
class Collider;

class CharacterTrigger final : public Component {
    QUILL_COMPONENT(CharacterTrigger)
public:
    static constexpr float TriggerHeight = 1.6f;

    void Init(CharacterModel* model);
    void SetCollider();
    void ChangeToChase();                    // the character became a chaser
    void SetChase();
    void SwitchTrigger(bool value);          // contact detection on or off
    void EnterAction(CharacterPresenter& other);
    void StayAction();
    void ExitAction();
    // The seconds of contact an NPC chaser needs to catch the player (from the stage order).
    static float GetPlayerEscapeTouchTime();
    // The round is in Play and the other collider is an escaper's trigger.
    static bool IsOtherEscaper(const Collider& other);

    float TriggerTimer() const { return triggerTimer_; }
    float TouchInterval() const { return touchInterval_; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void ChaseBind() { isChaseBound_ = true; }
    void SetSide(const char* name);          // layer and tag

    CharacterModel* model_ = nullptr;
    Ref<CharacterPresenter> otherPresenter_;
    float triggerTimer_ = 0;
    float touchInterval_ = 0;
    Ref<CapsuleCollider> collider_;
    bool isChaseBound_ = false;              // the chaser's contact handlers are live
};

}  // namespace quill
