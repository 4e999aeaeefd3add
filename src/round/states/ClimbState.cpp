/*
 * Moves a character up a wall and onto its top. OnStart reads the wall from the ray caster, works
 * out the height of its top and either hops at once or places the character against one side. From
 * then on OnUpdate raises it frame by frame until it is close to the top, where SetLandingMove
 * hands the motion to a tween whose completion leaves for HigherNormal. Speed and landing time are
 * stored fields that the speed-up subscription rescales in place, so they are reloaded on entry.
 */
#include "round/states/ClimbState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterMoveValues.h"
#include "round/CharacterRayCaster.h"
#include "round/InGameUtility.h"
#include "common/Service.h"

namespace quill {
namespace {

// The yaw of the course: the first child of the object "Stage" (0 when there is none).
float StageYaw() {
    const SceneObject* stage = World::Current().Find("Stage");
    if (stage == nullptr || stage->Children().empty()) return 0;
    return stage->Children().front()->GetTransform()->LocalEulerAngles().y;
}

}  // namespace

void ClimbState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    // Read once, so the course has to be in place before the states are set up; until it is, the
    // yaw counts as 0 and the walls as unturned.
    stageAngle_ = StageYaw();
    Bind();
    // Comes after Bind so that the plain values stand, even if subscribing has already run
    // ChangeParam on the fields.
    SetDefaultParam();
}

void ClimbState::Bind() {
    model_->IsSpeedUp.DistinctUntilChanged().Subscribe([this](bool on) { ChangeParam(on); }).AddTo(*this);
    // A jump pad or warp that takes the character out of the climb ends the hop onto the top.
    model_->CurrentStateType.SkipLatestValueOnSubscribe()
        .Subscribe([this](CharacterStateType type) {
            if (type != type_) landingTween_.Kill();
        })
        .AddTo(*this);
}

void ClimbState::SetDefaultParam() {
    const bool chaser = model_->CurrentMoveType == CharacterMoveType::Chase;
    landingDuration_ = Service::Param().GetParam(chaser ? "chase_landing_time" : "escape_landing_time");
    climbSpeed_ = CharacterMoveValues::ClimbSpeed(*model_);
}

// The two directions must mirror each other, because the fields are changed in place and no plain
// copy is kept. Speed and duration move opposite ways: at a rate of 1.5, a climb speed of 2
// becomes 3, while the landing time gets shorter. A hop that is already running keeps the duration
// it was started with.
void ClimbState::ChangeParam(bool isSpeedUp) {
    animator_->SetAnimationSpeed(isSpeedUp ? speedUpRate_ : 1.0f);
    if (isSpeedUp) {
        climbSpeed_ *= speedUpRate_;
        landingDuration_ = CharacterMoveValues::DivideByRate(landingDuration_, speedUpRate_);
    } else {
        climbSpeed_ = CharacterMoveValues::DivideByRate(climbSpeed_, speedUpRate_);
        landingDuration_ *= speedUpRate_;
    }
}

bool ClimbState::IsRotateStage(float stageAngle) {
    const int yaw = static_cast<int>(stageAngle);
    return yaw == 90 || yaw == 270;
}

ClimbState::ClimbType ClimbState::GetClimbType(float wallHeight) const {
    // The limit itself counts as a climb: with the top at 3, a character at height 2 climbs and
    // one at 2.2 hops.
    return wallHeight - myTransform_->Position().y >= 1.0f ? ClimbType::Climb : ClimbType::Landing;
}

void ClimbState::OnStart() {
    // Starts again from unscaled values before the speed-up is applied, otherwise a rate applied
    // earlier would be multiplied in a second time.
    SetDefaultParam();
    if (model_->IsSpeedUp.Value()) ChangeParam(true);
    climbDistance_ = 0;
    const SceneObject* wallObject = rayCaster_->HitWallObj.Value().Get();
    if (wallObject == nullptr) {  // the wall is gone: run on where the character is
        // Height alone decides here: below 0.5 the character counts as running on the ground, from
        // 0.5 up as running on top of something.
        model_->SetState(myTransform_->Position().y < 0.5f ? CharacterStateType::Normal
                                                           : CharacterStateType::HigherNormal);
        return;
    }
    const Transform& wall = *wallObject->GetTransform();
    // Only x and z come from the ray hit. The height stays the character's own, so being placed
    // against the wall doesn't lift or drop it.
    const Vector3 hit{rayCaster_->HitPosition.x, myTransform_->Position().y, rayCaster_->HitPosition.z};
    // Takes the wall's origin as its middle: a wall at height 1.5 with a y scale of 3 has its top
    // at 3.
    climbHeight_ = wall.LocalPosition().y + 0.5f * wall.LocalScale().y;
    hasLanding_ = false;
    climbType_ = GetClimbType(climbHeight_);
    if (climbType_ == ClimbType::Landing) {
        animator_->Play("ClimbLanding");
        SetLandingMove();
        return;
    }
    climbDirectionType_ = GetClimbDirection(wall, myTransform_->Position(), stageAngle_);
    SetCharaTransform(climbDirectionType_, wall, hit);
    animator_->Play("Climb");
}

// A wall's place across the course is its world x and z (the course may be turned); its extents
// are its local scale, with x and z swapped on a turned course.
ClimbDirectionType ClimbState::GetClimbDirection(const Transform& wall, Vector3 position, float stageAngle) {
    const Vector3 center = wall.Position();
    const Vector3 scale = wall.LocalScale();
    const float half = 0.5f * (IsRotateStage(stageAngle) ? scale.z : scale.x);
    // Within the wall's x span the character is in front or behind, outside it to the left or
    // right. On an unturned course, a wall centred at x 4, z 10 with an x scale of 2 spans 3 to 5:
    // a character at x 4.5, z 6 is at the Front, one at x 2.5 on the Left. Both edges of the span
    // belong to Front and Back.
    if (position.x >= center.x - half && position.x <= center.x + half)
        return center.z >= position.z ? ClimbDirectionType::Front : ClimbDirectionType::Back;
    return center.x >= position.x ? ClimbDirectionType::Left : ClimbDirectionType::Right;
}

// Keeps the hit point along the face and replaces only the coordinate across it: half the wall's
// extent plus a quarter of the character's own scale out from the centre. For Front, a centre z of
// 10, a depth of 6 and a scale of 1 give 10 - 3 - 0.25 = 6.75. The rotation then faces the wall,
// which matters later because the landing hop goes along the forward direction.
void ClimbState::SetCharaTransform(ClimbDirectionType side, const Transform& wall, Vector3 hit) {
    const bool rotated = IsRotateStage(stageAngle_);
    const Vector3 center = wall.Position();
    const Vector3 scale = wall.LocalScale();
    const float depth = rotated ? scale.x : scale.z;
    const float width = rotated ? scale.z : scale.x;
    const Vector3 s = myTransform_->LocalScale();
    Vector3 position;
    switch (side) {
        case ClimbDirectionType::Front:
            position = {hit.x, hit.y, center.z - depth / 2 - 0.25f * s.z};
            startDir_ = {0, 0, 0};
            break;
        case ClimbDirectionType::Back:
            position = {hit.x, hit.y, center.z + depth / 2 + 0.25f * s.z};
            startDir_ = {0, -180, 0};
            break;
        case ClimbDirectionType::Left:
            position = {center.x - width / 2 - 0.25f * s.x, hit.y, hit.z};
            startDir_ = {0, 90, 0};
            break;
        case ClimbDirectionType::Right:
            position = {center.x + width / 2 + 0.25f * s.x, hit.y, hit.z};
            startDir_ = {0, -90, 0};
            break;
    }
    myTransform_->SetPositionAndRotation(position, Quaternion::Euler(startDir_));
}

void ClimbState::OnUpdate(Vector2 dir) {
    BaseState::OnUpdate(dir);
    // A low wall's hop is driven by its tween alone, so no climbing is added to it.
    if (climbType_ == ClimbType::Landing) return;
    // With the top at 3 and LandingHeight at 0.5, the climb goes on up to and including 2.5; the
    // first frame above that starts the hop.
    if (myTransform_->Position().y <= climbHeight_ - LandingHeight) {
        ClimbMove();
        if (climbDistance_ >= Service::Param().GetParam("wall_height_for_can_jump")) CheckJump(dir);
        return;
    }
    if (hasLanding_) return;
    // The tween runs over several frames while this method keeps being called; the flag keeps it
    // from being started again.
    hasLanding_ = true;
    animator_->Play("ClimbLanding");
    SetLandingMove();
}

void ClimbState::ClimbMove() {
    const float rise = climbSpeed_ * Time::DeltaTime();
    controller_->Move({0, rise, 0});
    // Adds up the rise that was asked for since OnStart, not the height above the ground. The jump
    // check in OnUpdate is measured against this sum.
    climbDistance_ += rise;
}

// Only a stick direction pointing away from the wall counts. On the Front side the character faces
// +z, so Down leads away; on the Left side it faces +x, so Left does.
void ClimbState::CheckJump(Vector2 dir) {
    const InputDirectionType stick = InGameUtility::GetInputDirectionType(dir);
    bool away = false;
    switch (climbDirectionType_) {
        case ClimbDirectionType::Front: away = stick == InputDirectionType::Down; break;
        case ClimbDirectionType::Back: away = stick == InputDirectionType::Up; break;
        case ClimbDirectionType::Left: away = stick == InputDirectionType::Left; break;
        case ClimbDirectionType::Right: away = stick == InputDirectionType::Right; break;
    }
    if (away) model_->SetState(CharacterStateType::Jump);
}

void ClimbState::SetLandingMove() {
    const Vector3 position = myTransform_->Position();
    const Vector3 forward = myTransform_->Forward();
    const float distance = Service::Param().GetParam("landing_distance");
    // Aims at the top of the wall, landing_distance further along the way the character faces, so
    // that it ends over the wall and not at its edge.
    const Vector3 target{position.x + distance * forward.x, climbHeight_, position.z + distance * forward.z};
    landingTween_ = Tweens::Jump(*myTransform_, target, 0.1f, 1, landingDuration_)
                        .SetEase(Ease::Linear)
                        .OnComplete([this] { model_->SetState(CharacterStateType::HigherNormal); });
}

void ClimbState::ChangeToChase() {
    // Takes the chase landing time directly instead of choosing by the model's move type as
    // SetDefaultParam does.
    landingDuration_ = Service::Param().GetParam("chase_landing_time");
    climbSpeed_ = CharacterMoveValues::ChaseClimbSpeed(*model_);
}

}  // namespace quill
