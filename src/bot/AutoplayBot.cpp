/*
 * Turns the live round into a BotView at intervals, lets the brain choose a direction and drags
 * the joystick finger that way. Update first gives the offers their look, then checks the round's
 * state, and looks at the course only during play. See fills the view, whose buffers are reused
 * from look to look, and has FindField measure the ground on its first successful pass.
 */
#include "bot/AutoplayBot.h"

#include <algorithm>
#include <limits>

#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/CharacterTransform.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"

namespace quill {
namespace {

BotPoint PointOf(const Transform& transform) {
    const Vector3 p = transform.Position();
    return {{p.x, p.z}, p.y};
}

bool IsRunning(CharacterStateType state) {
    return state == CharacterStateType::Normal || state == CharacterStateType::HigherNormal;
}

}  // namespace

void AutoplayBot::Update() {
    InGameModel* round = InGameInstance::Model();
    if (round == nullptr) return;
    // Comes before the state checks, so offers are still attended to when the round is not in
    // play.
    offers_.Look();
    const InGameStateType state = round->CurrentInGameState.Value();
    if (state == InGameStateType::Win || state == InGameStateType::Lose || round->IsFinishing()) {
        finger_.Lift();
        return;
    }
    if (state != InGameStateType::Play) return;
    // The clock advances only in play, so time spent in other states counts neither towards the
    // reaction delay nor in the brain's timings.
    roundTime_ += Time::DeltaTime();
    if (roundTime_ < nextLook_) return;
    // A failed look leaves nextLook_ alone, so it is tried again on the next frame instead of a
    // full reaction time later.
    if (!See(view_)) return;
    nextLook_ = roundTime_ + reactionSeconds;
    // With the noise set to zero no number is drawn, which leaves the round's random sequence
    // untouched.
    const float noise = noiseDegrees > 0 ? RoundRandom::Range(-noiseDegrees, noiseDegrees) : 0.0f;
    lastDirection_ = brain_.Decide(view_, noise);
    finger_.Drag(lastDirection_);
}

void AutoplayBot::OnDisable() { finger_.Lift(); }

// Returns false, with the view unchanged, until the player's presenter and model exist. Otherwise
// the lists are emptied and refilled, so nothing carries over from an earlier look.
bool AutoplayBot::See(BotView& view) {
    CharacterPresenter* player = InGameInstance::I ? InGameInstance::I->PlayerPresenter.Get() : nullptr;
    if (player == nullptr || !player->Model) return false;
    if (!fieldKnown_) FindField();
    const CharacterModel& self = *player->Model;
    view.time = roundTime_;
    view.isChaser = self.CurrentMoveType == CharacterMoveType::Chase;
    view.self = PointOf(*player->GetTransform());
    view.selfCanMove = IsRunning(self.CurrentStateType.Value());
    view.fieldMin = fieldMin_;
    view.fieldMax = fieldMax_;
    view.chasers.clear();
    view.escapers.clear();
    view.items.clear();
    World::Current().FindObjectsOfType(characters_);
    for (CharacterPresenter* other : characters_) {
        if (other == player || !other->Model) continue;
        const CharacterModel& model = *other->Model;
        BotCharacter seen;
        seen.id = model.CharacterID;
        seen.where = PointOf(*other->GetTransform());
        const CharacterTransform* record = model.CharacterComponent.CharaTransform.Get();
        // A character without a transform record counts as visible.
        seen.visible = record == nullptr || !record->IsInvisible.Value();
        const CharacterStateType otherState = model.CurrentStateType.Value();
        seen.out = model.IsDead || otherState == CharacterStateType::Caught || otherState == CharacterStateType::Finish;
        (model.CurrentMoveType == CharacterMoveType::Chase ? view.chasers : view.escapers).push_back(seen);
    }
    // Items are gathered for an escaper only, since the brain's chase does not read them.
    if (!view.isChaser) {
        for (const char* tag : {"Item", "Warp"}) {
            World::Current().FindObjectsWithTag(tag, items_);
            for (SceneObject* item : items_) {
                if (item->ActiveInHierarchy()) view.items.push_back(PointOf(*item->GetTransform()));
            }
        }
    }
    return true;
}

// Where the round is played: inside the side guards when the course has them, else on the
// boxes tagged "Field"; in world space.
void AutoplayBot::FindField() {
    // The bounds start inside out, so the first corner replaces both of them.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    bool any = false;
    for (const char* tag : {"SideGuard", "Field"}) {
        for (SceneObject* box : World::Current().FindObjectsWithTag(tag)) {
            const Matrix4& m = box->GetTransform()->LocalToWorldMatrix();
            // Corners of a unit box go through the world matrix, so scale and rotation are
            // included: an unrotated box 40 wide centred on 0 spans -20 to 20. Height is left at
            // the box's middle.
            for (const float x : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) {
                    const Vector3 corner = m.MultiplyPoint({x, 0, z});
                    lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.z)};
                    hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.z)};
                    any = true;
                }
            }
        }
        // Boxes tagged "Field" are consulted only if no side guard was found.
        if (any) break;
    }
    fieldMin_ = any ? lo : Vector2{-20, -20};
    fieldMax_ = any ? hi : Vector2{20, 20};
    fieldKnown_ = true;
}

}  // namespace quill
