#pragma once
// CharacterModel: the state of one character of the round — who it is, which side it is on,
// its state machine, its input, the catch bookkeeping and the item effects. Plain data owned
// by the character's presenter; the state components and auxiliary components it points at
// live on the same scene object.
//
//   identity     CharacterID / IsPlayer / NpcId / CharacterName / NpcElement / CurrentMoveType
//   states       CurrentStateType (observable) / PreviousStateType / CurrentState / SetState
//   catching     CatchCharacterID / CatchCharacterTransformWhen... / IsCatchPlayer / IsDead
//   effects      IsSpeedUp / IsMagnet (observable) and the streams that end them

#include <array>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subscription.h"
#include "round/CharacterStateType.h"

namespace quill {

class IState;
class IInput;
class NpcElement;
class PlayerCommenter;
class SceneObject;
class Transform;
class CharacterTrigger;
class CharacterTrailModifier;
class CharacterInvisibleModifier;
class CharacterTransform;
class CharacterItemBehaviour;
class LocatorHUD;

// The character's auxiliary components.
struct CharacterComponents {
    Ref<CharacterTrigger> Trigger;
    Ref<CharacterTrailModifier> TrailModifier;
    Ref<CharacterInvisibleModifier> InvisibleModifier;
    Ref<SceneObject> InvisibleEffect;
    Ref<SceneObject> MagnetEffect;
    Ref<CharacterTransform> CharaTransform;
    Ref<CharacterItemBehaviour> ItemBehaviour;
    Ref<LocatorHUD> LocatorHud;
};

class CharacterModel {
public:
    CharacterModel(bool isPlayer, int id, int npcId, const std::string& name);
    ~CharacterModel();
    CharacterModel(const CharacterModel&) = delete;
    CharacterModel& operator=(const CharacterModel&) = delete;

    // ---- Set-up ----------------------------------------------------------------------------
    void SetName(const std::string& name);      // the player always takes the player's name
    void SetPowerRate();                        // power enhancement factor (A/B flag IsEnhance)
    void AddNpcElement();                       // the NPC's control record
    void AddPlayerCommenter(Transform& transform);
    void AddState(CharacterStateType type, IState* state);
    void SetMoveType(CharacterMoveType type) { CurrentMoveType = type; }

    // ---- State machine ---------------------------------------------------------------------
    // The only way to change state. Finish is terminal; setting the current type again only
    // updates PreviousStateType.
    void SetState(CharacterStateType type);
    // Caught by `catcher`: remembers the catcher, then enters Caught.
    void SetCaught(CharacterModel& catcher);
    // Turns the character into a chaser: its trigger and every state reload chaser values.
    void ChangeChaseType();
    IState* GetState(CharacterStateType type) const { return _stateDic[static_cast<int>(type)]; }

    // ---- Fields ----------------------------------------------------------------------------
    int CharacterID = 0;                        // 0 the player; NPCs from 1
    bool IsPlayer = false;
    int NpcId = 0;                              // NPC master record; 0 for the player
    std::string CharacterName;
    std::shared_ptr<quill::NpcElement> NpcElement;   // NPCs only
    ReactiveProperty<CharacterStateType> CurrentStateType{CharacterStateType::Normal};
    CharacterStateType PreviousStateType = CharacterStateType::Normal;
    CharacterMoveType CurrentMoveType = CharacterMoveType::Escape;
    CharacterComponents CharacterComponent;
    int CatchCharacterID = 0;                   // on a caught character: its catcher
    Ref<CharacterTransform> CatchCharacterTransformWhenCatch;   // on a catcher: whom it caught
    Ref<CharacterTransform> CatchCharacterTransformWhenCaught;  // on a caught one: its catcher
    ReactiveProperty<bool> IsSpeedUp{false};
    ReactiveProperty<bool> IsMagnet{false};
    IState* CurrentState = nullptr;
    IInput* Input = nullptr;
    Vector3 MoveDir;                            // last non-zero steering direction, (x, 0, y)
    bool IsCatchPlayer = false;                 // this chaser caught the player
    bool IsDead = false;                        // this NPC escaper was caught and is out
    float PowerRate = 1;
    std::shared_ptr<PlayerCommenter> Commenter; // the player only
    Subscription SpeedUpStream;
    Subscription InvisibleStream;
    Subscription MagnetStream;

private:
    std::array<IState*, CharacterStateTypeCount> _stateDic{};
};

}  // namespace quill
