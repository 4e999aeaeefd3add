/*
 * Holds one character's identity, power rate, NPC records and state. Master data and the player
 * service supply the values, while SetState moves between the states registered with AddState.
 * Finish is terminal: once it is current, SetState ignores further requests.
 */
#include "round/CharacterModel.h"

#include "master/MasterData.h"
#include "master/VelDataManagerModel.h"
#include "round/CharacterTrigger.h"
#include "round/states/IState.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "common/Service.h"

namespace quill {

CharacterModel::CharacterModel(bool isPlayer, int id, int npcId, const std::string& name)
    : CharacterID(id), IsPlayer(isPlayer), NpcId(npcId) {
    SetName(name);
    SetPowerRate();
}

CharacterModel::~CharacterModel() {
    SpeedUpStream.Dispose();
    InvisibleStream.Dispose();
    MagnetStream.Dispose();
}

void CharacterModel::SetName(const std::string& name) {
    CharacterName = IsPlayer ? Service::Player().PlayerName() : name;
}

// The rate stays 1 when the test is off, master data is absent or no row has the player's level;
// the first matching row wins.
void CharacterModel::SetPowerRate() {
    PowerRate = 1;
    if (!Service::ABTest().IsEnhance()) return;
    const VelDataManagerModel* master = CurrentMasterData();
    if (master == nullptr) return;
    const int level = Service::Player().PowerEnhanceLevel();
    for (const PowerEnhanceEntity& row : master->PowerEnhanceList) {
        if (row.Id != level) continue;
        PowerRate = row.Rate;
        return;
    }
}

namespace {

// The result points into `rows`, so it is valid only while that vector is unchanged.
template <class T>
const T* FirstWithId(const std::vector<T>& rows, int32_t id) {
    for (const T& row : rows)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace

// The two records are copied together or not at all: if any lookup fails, both keep their earlier
// values.
void CharacterModel::LoadNpcRecords() {
    const VelDataManagerModel* master = CurrentMasterData();
    if (master == nullptr) return;
    const ParkourNpcEntity* npc = FirstWithId(master->ParkourNpcList, NpcId);
    if (npc == nullptr) return;
    const ParkourNpcChaseEntity* chase = FirstWithId(master->ParkourNpcChaseList, npc->ChaseId);
    const ParkourNpcEscapeEntity* escape = FirstWithId(master->ParkourNpcEscapeList, npc->EscapeId);
    if (chase == nullptr || escape == nullptr) return;
    NpcChaseRecord = *chase;
    NpcEscapeRecord = *escape;
}

void CharacterModel::AddState(CharacterStateType type, IState* state) { stateDic_[static_cast<int>(type)] = state; }

// `CurrentState` is replaced before `CurrentStateType`, so anything reacting to the new type
// already finds the matching state object.
void CharacterModel::SetState(CharacterStateType type) {
    if (CurrentStateType.Value() == CharacterStateType::Finish) return;
    PreviousStateType = CurrentStateType.Value();
    CurrentState = stateDic_[static_cast<int>(type)];
    CurrentStateType.SetValue(type);
}

// The catcher is stored before the state changes, so it is available once Caught becomes current.
void CharacterModel::SetCaught(CharacterModel& catcher) {
    CatchCharacterTransformWhenCaught = catcher.CharacterComponent.CharaTransform;
    CatchCharacterID = catcher.CharacterID;
    SetState(CharacterStateType::Caught);
}

void CharacterModel::ChangeChaseType() {
    CurrentMoveType = CharacterMoveType::Chase;
    if (CharacterTrigger* trigger = CharacterComponent.Trigger.Get()) trigger->ChangeToChase();
    // Every registered state is told, not just the current one; slots without a state are null and
    // skipped.
    for (IState* state : stateDic_)
        if (state != nullptr) state->ChangeToChase();
}

}  // namespace quill
