#pragma once
// The scene "InGame" until the stage play flow is built. Each load builds the course of the
// player's current stage order (or of a chosen stage) and starts the round as the start button
// would (escaping, or chasing when asked);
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

struct InputScript;
class RoundReport;
class RoundSetup;
class World;

struct InterimInGameSettings {
    static constexpr double kReloadDelaySeconds = 2;

    // Who steers the player, through the joystick: a person, unless one of these is set (the
    // bot layer plays them, see InterimStageFlow::DrivePlayer).
    bool steerPlayer = false;                    // the autoplay bot steers the player
    std::shared_ptr<const InputScript> script;   // else this script steers it, when set
    // The stage number played instead of the player's current one (0: the player's); it must
    // be a row of the stage-order table.
    int stage = 0;
    bool chase = false;                          // the player chases instead of escaping
    // Called, instead of playing, when the round cannot be played as asked (why, in a line).
    std::function<void(const std::string& why)> fail;
    // Round n seeds the engine random with seed + n; unset, the seed the engine random has
    // when the scene is registered.
    std::optional<uint64_t> firstSeed;
    // Called the frame after each round's result with its report line ("" when it has none).
    std::function<void(const std::string& line)> report;
    std::shared_ptr<int> rounds = std::make_shared<int>(0);  // rounds begun so far
};

class InterimStageFlow : public Component {
    QUILL_COMPONENT(InterimStageFlow)
public:
    InterimInGameSettings settings;

    // Sets up who steers the player once the round has started (`steerPlayer` / `script`);
    // the bot layer installs it (bot/RoundDrivers). None: a person steers.
    static inline void (*DrivePlayer)(const InterimInGameSettings& settings) = nullptr;

    void Start() override;
    RoundSetup* Round() const { return round_.get(); }

private:
    bool IsStageOrderRow(int stageNum) const;
    void OnRoundEnd();

    std::shared_ptr<RoundSetup> round_;
    std::shared_ptr<RoundReport> reportOfRound_;
    uint64_t seed_ = 0;
    bool ended_ = false;
};

void RegisterInterimInGameScene(World& world, InterimInGameSettings settings);

}  // namespace quill
