/*
 * Picks a flat direction for each character still in the round, once per update while the round is
 * playing. A subscription made in the constructor drives Steer, which asks DirectionFor for a
 * direction and hands it to the NPC's input or to the player's joystick. The character list is
 * taken once, at construction, and its index also selects the wander heading and turn time.
 */
#include "bot/Autopilot.h"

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
#include "app/autoplay/RoundScene.h"

namespace quill {
namespace {

bool InRound(const CharacterModel& model) {
    const CharacterStateType state = model.CurrentStateType.Value();
    return !model.IsDead && state != CharacterStateType::Caught && state != CharacterStateType::Finish;
}

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// Vectors shorter than about 0.0001 give zero, so two characters on the same spot produce no
// direction instead of a division by nearly nothing.
Vector2 UnitOf(Vector2 v) { return v.SqrMagnitude() > 1e-8f ? v.Normalized() : Vector2::Zero(); }

Vector2 RandomHeading() {
    const float angle = RoundRandom::Range(0.0f, 2 * Mathf::PI);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

Autopilot::Autopilot(RoundScene& scene, bool steerPlayer, NpcSteering npcs)
    : scene_(scene), steerPlayer_(steerPlayer), npcs_(npcs) {
    characters_ = scene.Characters();
    wander_.resize(characters_.size());
    nextTurn_.assign(characters_.size(), 0);
    stream_ = EveryUpdate().Where([](long long) { return RunningRound::IsPlaying(); }).Subscribe([this] { Steer(); });
}

// The subscribed callback holds `this`, so it has to be cut off before the members go.
Autopilot::~Autopilot() { stream_.Dispose(); }

Vector2 Autopilot::DirectionFor(const CharacterPresenter& self, size_t index) {
    const CharacterModel& me = *self.Model;
    const Vector2 here = Flat(self.GetTransform()->Position());
    const bool chaser = me.CurrentMoveType == CharacterMoveType::Chase;
    const CharacterPresenter* nearest = nullptr;
    float nearestDistance = 0;
    for (const CharacterPresenter* other : characters_) {
        if (other == &self || !InRound(*other->Model)) continue;
        // Characters on the same side are passed over; what remains is prey for a chaser and a
        // threat for an escaper.
        if ((other->Model->CurrentMoveType == CharacterMoveType::Chase) == chaser) continue;
        const float distance = (Flat(other->GetTransform()->Position()) - here).SqrMagnitude();
        if (nearest != nullptr && distance >= nearestDistance) continue;
        nearest = other;
        nearestDistance = distance;
    }
    if (nearest != nullptr && chaser) return UnitOf(Flat(nearest->GetTransform()->Position()) - here);
    // Distances are kept squared, so the radius of 9 is compared as 81. Chasers with a target have
    // already returned above.
    if (nearest != nullptr && nearestDistance < FleeRadius * FleeRadius)
        return UnitOf(here - Flat(nearest->GetTransform()->Position()));
    // Leaving the square on either axis heads for the world origin, before the wander timer is
    // looked at.
    if (std::fabs(here.x) > FieldHalfSize || std::fabs(here.y) > FieldHalfSize) return UnitOf(-here);
    // A heading is kept for 2 to 4 seconds, with a separate timer per character.
    if (Time::Now() >= nextTurn_[index]) {
        wander_[index] = RandomHeading();
        nextTurn_[index] = Time::Now() + RoundRandom::Range(2.0f, 4.0f);
    }
    return wander_[index];
}

void Autopilot::Steer() {
    for (size_t i = 0; i < characters_.size(); ++i) {
        CharacterPresenter* character = characters_[i];
        if (character == nullptr || !character->Model || !InRound(*character->Model)) continue;
        const bool player = character->Model->IsPlayer;
        if (!player && npcs_ == NpcSteering::NpcControl) continue;
        const Vector2 direction = DirectionFor(*character, i);
        if (!player) RoundScene::NpcSteer(*character, direction);
        else if (steerPlayer_) scene_.Steer(direction);
    }
}

}  // namespace quill
