#pragma once
// CharacterModel: the state of one character of the round — who it is, which side it is on,
// its state machine, its input, the catch bookkeeping and the item effects. Plain data owned
// by the character's presenter; the state components and auxiliary components it points at
// live on the same scene object.
//
//   identity     CharacterID / IsPlayer / NpcId / CharacterName / CurrentMoveType
//   NPC records  NpcChaseRecord / NpcEscapeRecord (both of the NPC's movement records, by NpcId)
//   NPC control  NpcControl: what the stage world's NPC control keeps on the NPC (held, never read)
//   states       CurrentStateType (observable) / PreviousStateType / CurrentState / SetState
//   catching     CatchCharacterID / CatchCharacterTransformWhen... / IsCatchPlayer / IsDead
//   effects      IsSpeedUp / IsMagnet (observable) and the streams that end them

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subscription.h"
#include "round/CharacterStateType.h"

namespace quill {

class IState;
class IInput;
class SceneObject;
class CharacterTrigger;
class CharacterTransform;
class LocatorHUD;

// The character's auxiliary components of the round (the stage world's own parts, such as the
// trail or the item behaviour, are components of the character's object it finds there).
struct CharacterComponents {
    Ref<CharacterTrigger> Trigger;
    Ref<SceneObject> InvisibleEffect;
    Ref<SceneObject> MagnetEffect;
    Ref<CharacterTransform> CharaTransform;
    Ref<LocatorHUD> LocatorHud;
};

// What the stage world's NPC control keeps on an NPC (its targets and search timers). The
// character holds it for its life; the round never looks inside.
class NpcControlState {
public:
    virtual ~NpcControlState() = default;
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
    // Both movement records of the NPC by its NPC id; both stay empty unless the whole chain
    // (NPC, chase record, escape record) exists.
    void LoadNpcRecords();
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
    IState* GetState(CharacterStateType type) const { return stateDic_[static_cast<int>(type)]; }

    // ---- Fields ----------------------------------------------------------------------------
    int CharacterID = 0;                        // 0 the player; NPCs from 1
    bool IsPlayer = false;
    int NpcId = 0;                              // NPC master record; 0 for the player
    std::string CharacterName;
    std::optional<ParkourNpcChaseEntity> NpcChaseRecord;     // NPCs only
    std::optional<ParkourNpcEscapeEntity> NpcEscapeRecord;   // NPCs only
    std::shared_ptr<NpcControlState> NpcControl;             // NPCs only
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
    Subscription SpeedUpStream;
    Subscription InvisibleStream;
    Subscription MagnetStream;

private:
    std::array<IState*, CharacterStateTypeCount> stateDic_{};
};

}  // namespace quill
