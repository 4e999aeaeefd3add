/*
 * On each frame of play SteerAll goes through the characters and gives the NPCs still in the round
 * the heading DirectionFor picks. characters_, wander_ and nextTurn_ run in parallel, so one index
 * must mean the same character in all three. Headings are flat vectors whose y is the world's z.
 */
#include "bot/NpcAutopilot.h"

#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reactive/FrameStreams.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/RunningRound.h"
#include "round/IInput.h"
#include "world/setup/RoundSetup.h"

namespace quill {
namespace {

bool InRound(const CharacterModel& model) {
    const CharacterStateType state = model.CurrentStateType.Value();
    return !model.IsDead && state != CharacterStateType::Caught && state != CharacterStateType::Finish;
}

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// Two characters on the same spot give no direction: at a length of 0.0001 or less the result is
// zero instead of a division by almost nothing.
Vector2 UnitOf(Vector2 v) { return v.SqrMagnitude() > 1e-8f ? v.Normalized() : Vector2::Zero(); }

Vector2 RandomHeading() {
    const float angle = RoundRandom::Range(0.0f, 2 * Mathf::PI);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

NpcAutopilot::NpcAutopilot(const RoundSetup& round) {
    for (CharacterPresenter* character : round.Characters()) characters_.emplace_back(character);
    wander_.resize(characters_.size());
    nextTurn_.assign(characters_.size(), 0);
    stream_ = EveryUpdate().Where([](long long) { return RunningRound::IsPlaying(); }).Subscribe([this] { SteerAll(); });
}

// The subscription's callback holds this, so it has to end before the members it uses are gone.
NpcAutopilot::~NpcAutopilot() { stream_.Dispose(); }

// Not a pure query: a wanderer whose turn is due draws a new heading and stores it under index.
Vector2 NpcAutopilot::DirectionFor(const CharacterPresenter& self, size_t index) {
    const CharacterModel& me = *self.Model;
    const Vector2 here = Flat(self.GetTransform()->Position());
    const bool chaser = me.CurrentMoveType == CharacterMoveType::Chase;
    const CharacterPresenter* nearest = nullptr;
    float nearestDistance = 0;
    for (const Ref<CharacterPresenter>& ref : characters_) {
        const CharacterPresenter* other = ref.Get();
        if (other == nullptr || other == &self || !InRound(*other->Model)) continue;
        if ((other->Model->CurrentMoveType == CharacterMoveType::Chase) == chaser) continue;
        const float distance = (Flat(other->GetTransform()->Position()) - here).SqrMagnitude();
        if (nearest != nullptr && distance >= nearestDistance) continue;
        nearest = other;
        nearestDistance = distance;
    }
    if (nearest != nullptr && chaser) return UnitOf(Flat(nearest->GetTransform()->Position()) - here);
    // Squared distances are compared: a chaser 8 away gives 64, under 81, and is fled from; one 10
    // away gives 100 and is ignored. This comes before the edge test, so a fleeing escaper may run
    // beyond FieldHalfSize.
    if (nearest != nullptr && nearestDistance < FleeRadius * FleeRadius)
        return UnitOf(here - Flat(nearest->GetTransform()->Position()));
    if (std::fabs(here.x) > FieldHalfSize || std::fabs(here.y) > FieldHalfSize) return UnitOf(-here);
    if (Time::Now() >= nextTurn_[index]) {
        wander_[index] = RandomHeading();
        nextTurn_[index] = Time::Now() + RoundRandom::Range(2.0f, 4.0f);
    }
    return wander_[index];
}

void NpcAutopilot::Steer(CharacterPresenter& npc, Vector2 direction) {
    if (npc.Model && npc.Model->Input != nullptr) npc.Model->Input->SetDirection(direction);
}

void NpcAutopilot::SteerAll() {
    for (size_t i = 0; i < characters_.size(); ++i) {
        CharacterPresenter* character = characters_[i].Get();
        // The player is skipped here but still counts in DirectionFor as someone to chase or flee
        // from.
        if (character == nullptr || !character->Model || character->Model->IsPlayer || !InRound(*character->Model)) continue;
        Steer(*character, DirectionFor(*character, i));
    }
}

}  // namespace quill
