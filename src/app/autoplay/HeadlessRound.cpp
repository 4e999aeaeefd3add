#include "app/autoplay/HeadlessRound.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/LaunchOptions.h"
#include "bot/AutoplayBot.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "round/InGameModel.h"
#include "app/autoplay/RoundBalance.h"
#include "app/autoplay/RoundReport.h"
#include "bot/NpcAutopilot.h"
#include "common/GlobalParameter.h"
#include "platform/os/ExitStatus.h"

namespace quill {
ArenaRound::ArenaRound(const HeadlessRoundSettings& settings)
    : game(RoundBalance::Tables()), round(RoundBalance::Order()) {
    round.Course().Arena(settings.boxes);
    game.SetLineUp(round.Order().StageId, settings.chasers, settings.escapers);
    round.Order().LimitTime = settings.limitTime;
}

std::string PlayHeadlessRound(const HeadlessRoundSettings& settings) {
    World world;
    Random::Seed(settings.seed);
    RoundRandom::Seed(settings.seed);
    auto arena = std::make_unique<ArenaRound>(settings);
    arena->round.Start(settings.side);
    RoundReport report(arena->round, settings.seed);
    NpcAutopilot autopilot(arena->round);  // the NPCs
    if (settings.autoplay) SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();  // the player
    const int limit = static_cast<int>((settings.limitTime + 60) / GlobalParameter::FrameTime);
    for (int frame = 0; frame < limit && !report.HasResult(); ++frame) world.Step(GlobalParameter::FrameTime);
    std::string line = report.ToJson();
    return line;
}

int RunHeadlessRounds(const LaunchOptions& options) {
    std::ofstream file;
    std::ostream* out = &std::cout;
    if (!options.report.empty() && options.report != "-") {
        file.open(options.report, std::ios::app);
        if (!file) {
            std::fprintf(stderr, "quillrun: the report file %s cannot be written\n", options.report.c_str());
            return ExitStatus::Failed;
        }
        out = &file;
    }
    const int rounds = options.rounds > 0 ? options.rounds : 1;
    const uint64_t firstSeed = options.seed.value_or(1);
    for (int i = 0; i < rounds; ++i) {
        HeadlessRoundSettings settings;
        settings.seed = firstSeed + static_cast<uint64_t>(i);
        settings.side = i % 2 == 0 ? StartType::Escape : StartType::Chase;
        settings.autoplay = options.autoplay;
        *out << PlayHeadlessRound(settings) << '\n';
        out->flush();
    }
    return ExitStatus::Ok;
}

}  // namespace quill
