#pragma once
// InGameModel: the observable state of one round — its state, the escapers and chasers left,
// the player's coins, the time left, the countdown and half-time flags, and the finish (one
// writer, Finish(type); one question for "is the round playing", IsPlaying).

#include <optional>

#include "master/entities/StageOrderEntity.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subscription.h"
#include "round/InGameStateType.h"

namespace quill {

class InGameModel {
public:
    static constexpr float DefaultLimitTime = 45;   // seconds of a round without a stage order

    explicit InGameModel(std::optional<quill::StageOrderEntity> order);
    ~InGameModel();
    InGameModel(const InGameModel&) = delete;
    InGameModel& operator=(const InGameModel&) = delete;

    // GameTime and DefaultGameTime from the stage order's LimitTime.
    void SetGameTime();

    // The round state is Play (the countdown included). RunningRound::IsPlaying asks this.
    bool IsPlaying() const { return CurrentInGameState.Value() == InGameStateType::Play; }
    // The one writer of the finish: the round is finishing (the clock stops, input reads zero)
    // for `type`. The first finish decides the type: the last escaper caught after time over
    // does not turn a time-over finish into NoEscaper after its result.
    void Finish(GameFinishType type) {
        if (isFinishing_) return;
        isFinishing_ = true;
        finishType_ = type;
    }
    bool IsFinishing() const { return isFinishing_; }
    // Frames since the round began (this model was made). What runs on a frame rhythm in the
    // round counts these, never the engine's frame count: how long the boot took before the
    // round must not change it.
    long long FrameCount() const;
    GameFinishType FinishType() const { return finishType_; }

    ReactiveProperty<InGameStateType> CurrentInGameState{InGameStateType::Ready};
    ReactiveProperty<int> CurrentEscaperCount{0};
    ReactiveProperty<int> CurrentChaserCount{0};
    ReactiveProperty<int> CoinCount{0};
    ReactiveProperty<float> GameTime{DefaultLimitTime};   // seconds left
    float DefaultGameTime = DefaultLimitTime;             // the round's full length
    std::optional<quill::StageOrderEntity> StageOrderEntity;
    ReactiveProperty<bool> Readying{true};                // the start countdown runs
    bool HasSetHalfTime = false;
    bool IsHalfTime = false;           // the half-time popup is up
    bool IsHalfCountDown = false;      // the 3-second resume countdown runs
    bool IsCaughtPlayer = false;
    Subscription InterstitialErrorStream;   // shows the escape button of the interstitial on screen
    Subscription ForceGameFinishStream;     // the forced finish after time over

private:
    long long firstFrame_ = 0;
    bool isFinishing_ = false;
    GameFinishType finishType_ = GameFinishType::TimeOver;
};

}  // namespace quill
