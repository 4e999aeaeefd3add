/*
 * Turns a character's state changes, effects and movement into sounds. Init subscribes to the
 * model, and OnState picks a sound from the new state and the one before it. Update compares
 * positions between frames to detect warps and to time footsteps. NPCs are heard only when they
 * enter Catch; the other sounds belong to the player.
 */
#include "round/CharacterSounds.h"

#include "common/GlobalSoundName.h"
#include "common/VelAudioManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "round/CharacterModel.h"
#include "round/CharacterTransform.h"
#include "round/RunningRound.h"

namespace quill {

namespace {
bool IsJump(CharacterStateType s) { return s == CharacterStateType::Jump || s == CharacterStateType::GimmickJump; }
bool IsGround(CharacterStateType s) { return s == CharacterStateType::Normal || s == CharacterStateType::HigherNormal; }
}  // namespace

void CharacterSounds::Init(std::shared_ptr<CharacterModel> model) {
    model_ = std::move(model);
    CharacterModel& m = *model_;
    m.CurrentStateType.SkipLatestValueOnSubscribe().Subscribe([this](CharacterStateType s) { OnState(s); }).AddTo(*this);
    // NPCs stop here with the state subscription alone, so effect sounds never come from them.
    if (!m.IsPlayer) return;
    m.IsSpeedUp.SkipLatestValueOnSubscribe().Where([](bool on) { return on; }).Subscribe([this](bool) {
        if (RunningRound::IsPlaying()) Play(GlobalSEName::SpeedUp);
    }).AddTo(*this);
    m.IsMagnet.SkipLatestValueOnSubscribe().Where([](bool on) { return on; }).Subscribe([this](bool) {
        Play(GlobalSEName::Magnet);
    }).AddTo(*this);
    // The model must already hold its CharacterTransform, or invisibility stays silent for this
    // character's life.
    if (CharacterTransform* t = m.CharacterComponent.CharaTransform.Get()) {
        t->IsInvisible.SkipLatestValueOnSubscribe().Where([](bool on) { return on; }).Subscribe([this](bool) {
            Play(GlobalSEName::Invisible);
        }).AddTo(*this);
    }
}

void CharacterSounds::Play(const char* name, float volume) const {
    if (VelAudioManager* audio = AudioManager::I()) audio->PlaySE(name, volume);
}

void CharacterSounds::OnState(CharacterStateType state) {
    const CharacterStateType before = previous_;
    // Stored before the early returns, so the remembered state stays in step with every change.
    previous_ = state;
    if (!model_) return;
    if (!model_->IsPlayer) {
        if (state == CharacterStateType::Catch) Play(GlobalSEName::Catch, NpcVolume);
        return;
    }
    switch (state) {
    case CharacterStateType::Jump: Play(GlobalSEName::Jump); break;
    case CharacterStateType::GimmickJump: Play(GlobalSEName::JumpPad); break;
    case CharacterStateType::Climb: Play(GlobalSEName::Climb); break;
    case CharacterStateType::Vault: Play(GlobalSEName::Vault); break;
    case CharacterStateType::Catch: Play(GlobalSEName::Catch); break;
    case CharacterStateType::Caught: Play(GlobalSEName::Caught); break;
    default:
        // Landing needs both states: Jump to Normal sounds it, while Climb to Normal does not.
        if (IsGround(state) && IsJump(before)) Play(GlobalSEName::Land);
        break;
    }
}

bool CharacterSounds::Running() const {
    return model_ && model_->IsPlayer && RunningRound::IsPlaying() && IsGround(model_->CurrentStateType.Value());
}

void CharacterSounds::Update() {
    const Vector3 now = GetTransform()->Position();
    const Vector3 moved = now - lastPosition_;
    // On the first update there is no earlier position to compare with, so placed_ keeps the spawn
    // point from counting as a warp.
    const bool warped = placed_ && model_ && model_->IsPlayer && moved.Magnitude() > WarpDistance;
    lastPosition_ = now;
    placed_ = true;
    if (warped) Play(GlobalSEName::Warp);
    // Height is ignored, so rising or falling on the spot makes no steps. Clearing the clock makes
    // the first step sound at once when running resumes.
    if (!Running() || Vector3{moved.x, 0, moved.z}.Magnitude() < 1e-3f) {
        stepClock_ = 0;
        return;
    }
    stepClock_ -= Time::DeltaTime();
    if (stepClock_ > 0) return;
    // The clock restarts from the full interval, dropping any overshoot, so a long frame yields
    // one step and not a burst.
    stepClock_ = StepInterval;
    Play(GlobalSEName::Footstep, 0.5f);
}

}  // namespace quill
