#pragma once
// InGamePresenter: runs one round from the tap on start to its result. Owns the round's
// model, drives the round screen, and is where characters, items and popups report into the
// round: coins, escapers lost, comments, the half-time break, the player's loss. Announces the
// result on the app-wide message bus as "Clear" or "GameOver".
//
//   start        Init (a routine): managers, start camera, counts, subscriptions, countdown
//   the clock    BindGameTime / CountDownToHalfTime / SetHalfTime
//   ads          SetAdStream / ShowGameOverBeforeAd / InterstitialErrorEvent
//   the end      FinishAction / DebugFinishAction / LoseActionByCaught
//   reports      ReduceEscaperCount / AddCoin / IncreaseCoin / ShowComment / SetTargetUI

#include <memory>
#include <optional>
#include <string>

#include "master/entities/StageOrderEntity.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "round/CharacterStateType.h"
#include "round/InGameModel.h"

namespace quill {

class InGameView;

class InGamePresenter final : public Component {
    QUILL_COMPONENT(InGamePresenter)
public:
    std::shared_ptr<InGameModel> Model;

    // ---- The round start -------------------------------------------------------------------
    // The round start sequence; started as a routine of this presenter when the player taps start.
    Routine Init(std::optional<StageOrderEntity> order);
    void InitView();
    void Bind();
    void SetCountDownToStartGame();

    // ---- The clock -------------------------------------------------------------------------
    void BindGameTime();
    Routine CountDownToHalfTime();
    bool IsArriveHalfTime(float halfTime, int countDownTime) const;
    void SetHalfTime(bool value);

    // ---- Interstitials ---------------------------------------------------------------------
    void SetAdStream();
    void ShowGameOverBeforeAd();
    void InterstitialErrorEvent();

    // ---- The end ---------------------------------------------------------------------------
    void FinishAction();
    void DebugFinishAction(InGameStateType type);
    void LoseActionByCaught();

    // ---- Reports from characters, items and popups -----------------------------------------
    void ReduceEscaperCount();
    static void SetTargetUI(CharacterMoveType playerType, bool isShow);
    void ShowComment(const std::string& comment);
    void AddCoin();
    void IncreaseCoin(int count);

    InGameView* View() const;
    void RemapReferences(const RefMap& map) override;

private:
    void FetchView();
    void ShowInterstitial(int interstitialType);       // the round's interstitial with its escape button
    void StartInterstitialErrorStream();
    void Resume();                                     // the interstitial is gone: time runs again
    void SetInterstitialWarningStream(float interval, int maxCount);
    void Publish(InGameStateType result);              // "Clear" for Win, else "GameOver"
    Routine PlayPlayerResultAnimation(InGameStateType result);
    CharacterMoveType PlayerMoveType() const;
    int32_t OrderId() const;

    Ref<InGameView> view_;
};

}  // namespace quill
