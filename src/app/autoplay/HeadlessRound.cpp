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
#include "bot/Autopilot.h"
#include "app/autoplay/RoundReport.h"
#include "app/autoplay/RoundScene.h"

namespace quill {
namespace {

constexpr float kFrameTime = 1.0f / 30.0f;

}  // namespace

void PlaceLineUp(RoundScene& scene, const HeadlessRoundSettings& settings) {
    scene.Course().Arena(settings.boxes);
    scene.SetLineUp(settings.chasers, settings.escapers);
    scene.Order().LimitTime = settings.limitTime;
}

std::string PlayHeadlessRound(const HeadlessRoundSettings& settings) {
    World world;
    Random::Seed(settings.seed);
    RoundRandom::Seed(settings.seed);
    auto scene = std::make_unique<RoundScene>();
    PlaceLineUp(*scene, settings);
    scene->Start(settings.side);
    RoundReport report(*scene, settings.seed);
    Autopilot autopilot(*scene, false);  // the NPCs
    if (settings.autoplay) SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();  // the player
    const int limit = static_cast<int>((settings.limitTime + 60) / kFrameTime);
    for (int frame = 0; frame < limit && !report.HasResult(); ++frame) world.Step(kFrameTime);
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
            return 2;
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
    return 0;
}

}  // namespace quill
