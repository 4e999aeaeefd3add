#pragma once
// The scene "InGame" until the stage play flow is built. Each load builds the course of the
// player's current stage order and starts the round as the start button would (escaping);
// when the round's "Clear" or "GameOver" arrives it waits 2 s and loads "InGame" again, with
// the stage number as it was. So boot -> round -> next round runs end to end.
//
//   InterimInGameSettings   who steers the player, seeds, where each round's report line goes
//   InterimStageFlow        the component that runs one load of the scene
//   RegisterInterimInGameScene

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/reactive/Subscription.h"

namespace quill {

class Autopilot;
class RoundReport;
class RoundScene;
class World;

struct InterimInGameSettings {
    static constexpr double kReloadDelaySeconds = 2;

    bool steerPlayer = false;                    // the autopilot steers the player
    std::optional<uint64_t> firstSeed;           // round n re-seeds the engine random with seed + n
    // Called the frame after each round's result with its report line ("" when it has none).
    std::function<void(const std::string& line)> report;
    std::shared_ptr<int> rounds = std::make_shared<int>(0);  // rounds begun so far
};

class InterimStageFlow : public Component {
    QUILL_COMPONENT(InterimStageFlow)
public:
    InterimInGameSettings settings;

    void Start() override;
    RoundScene* Round() const { return round_.get(); }

private:
    void BuildCourse();
    void OnRoundEnd();

    std::shared_ptr<RoundScene> round_;
    std::shared_ptr<Autopilot> autopilot_;
    std::shared_ptr<RoundReport> reportOfRound_;
    uint64_t seed_ = 0;
    bool ended_ = false;
};

void RegisterInterimInGameScene(World& world, InterimInGameSettings settings);

}  // namespace quill
