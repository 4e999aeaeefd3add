#pragma once
// InGameModel: the observable state of one round — its state, the escapers and chasers left,
// the player's coins, the time left, the countdown and half-time flags, and the finish.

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

    ReactiveProperty<InGameStateType> CurrentInGameState{InGameStateType::Ready};
    ReactiveProperty<int> CurrentEscaperCount{0};
    ReactiveProperty<int> CurrentChaserCount{0};
    ReactiveProperty<int> CoinCount{0};
    ReactiveProperty<float> GameTime{DefaultLimitTime};   // seconds left
    float DefaultGameTime = DefaultLimitTime;             // the round's full length
    std::optional<quill::StageOrderEntity> StageOrderEntity;
    bool FinishTrigger = false;        // the round is finishing: timer stops, input reads zero
    GameFinishType FinishType = GameFinishType::TimeOver;
    ReactiveProperty<bool> Readying{true};                // the start countdown runs
    bool HasSetHalfTime = false;
    bool IsHalfTime = false;           // the half-time popup is up
    bool IsHalfCountDown = false;      // the 3-second resume countdown runs
    bool IsCaughtPlayer = false;
    Subscription InterstitialErrorStream;   // shows the escape button of the interstitial on screen
    Subscription ForceGameFinishStream;     // the forced finish after time over
};

}  // namespace quill
