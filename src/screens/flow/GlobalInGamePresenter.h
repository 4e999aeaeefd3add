#pragma once
// GlobalInGamePresenter: the stage play flow of one load of the scene "InGame". It picks the
// stage-order record of the player's stage, builds its course, shows the home screen, starts
// the round on the home screen's start action, and answers the round's "Clear" or "GameOver"
// with the result sequence: rewards and counters through the services, the result popup and
// the reward popups one after another, interstitials and analytics. Then it loads "InGame"
// again, which starts the next home screen.
//
//   set-up      Start: wallet, key and settings panels, banner, home auto-ad, Init
//   home        Init, CreateStage, GameStart (the start action), Bind
//   round end   OnGameOver / OnClear, CheckCompleteGimmick, SendTenjinClearEvent, AddSkillParam
//   sequences   ClearAsync, GameOverAsync (routines), ending in ReloadScene
//   outside     Settings: a chosen stage, and hooks the program and the bot hang on (FlowPass)
//
// What survives the reload lives in the player record or the stage service; this object, its
// subscriptions and its timers end with the scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/flow/GlobalInGameModel.h"

namespace quill {

class GlobalInGameView;
class RoundSetup;

// What one pass of the flow did, for the round report.
struct FlowPass {
    int32_t stageBefore = 0;       // stage number on the home screen
    int32_t stageAfter = 0;        // stage number the next home screen shows
    int32_t orderId = 0;
    std::string result;            // "Clear" / "GameOver"
    int32_t coinsBefore = 0;       // the player's coins when the home screen came up
    int32_t coinsAtStart = 0;      // when the round started (the home screen may spend some)
    int32_t coinsAfter = 0;        // and at the reload
    int32_t keysBefore = 0;
    int32_t keysAfter = 0;
    int32_t normalSkinGauge = 0;   // gauges at the reload
    int32_t itemGauge = 0;
    int32_t skillGauge = 0;
    std::vector<std::string> popups;  // in the order they opened
};

class GlobalInGamePresenter final : public Component {
    QUILL_COMPONENT(GlobalInGamePresenter)
public:
    struct Settings {
        // Play this stage-order row on every load instead of the player's stage (0: the
        // player's); a number outside the table calls `fail` and nothing is played.
        int32_t stage = 0;
        std::function<void(const std::string& why)> fail;
        std::function<void()> onRoundStarted;               // GameStart has started the round
        std::function<void(const FlowPass&)> onPassEnded;   // just before the reload
    };
    Settings settings;
    Ref<GlobalInGameView> view_;
    // The round of the scene (its controller is the round presenter the flow starts); none in a
    // scene without a round (the flow then shows its screens only).
    std::shared_ptr<RoundSetup> round_;

    void Start() override;
    void Init();
    void CreateStage(int32_t stageId);
    void GameStart();
    void Bind();

    static void CheckCompleteGimmick();
    void SendTenjinClearEvent();
    void AddSkillParam();
    Routine ClearAsync();
    Routine GameOverAsync();

    const GlobalInGameModel& Model() const { return model_; }
    const FlowPass& Pass() const { return pass_; }
    void RemapReferences(const RefMap& map) override;

private:
    bool ResolveOrder(StageOrderEntity& order) const;
    void OnGameOver();
    void OnClear();
    void RearmAfterRound(bool cleared);
    Routine ShowResultInterstitial();
    Routine ReloadScene();

    GlobalInGameModel model_;
    FlowPass pass_;
    bool roundEnded_ = false;
};

}  // namespace quill
