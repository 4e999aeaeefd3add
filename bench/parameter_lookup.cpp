// GetParam on a hit and on a miss over a parameter table of the game's size, against a
// baseline map that builds a std::string for every asked key.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "master/ParameterService.h"

namespace {

constexpr int kParameterCount = 113;

std::vector<quill::ParameterEntity> GameSizedTable() {
    std::vector<quill::ParameterEntity> table;
    for (int i = 0; i < kParameterCount; ++i) {
        quill::ParameterEntity p;
        p.Id = i;
        p.Keyword = "balancing_parameter_" + std::to_string(i);
        p.Number = static_cast<float>(i);
        table.push_back(p);
    }
    // Keys of the real table's shape, looked up below.
    quill::ParameterEntity speed;
    speed.Keyword = "player_escape_speed";
    speed.Number = 6.5f;
    table.push_back(speed);
    return table;
}

void BM_GetParamHit(benchmark::State& state) {
    const quill::ParameterService service(GameSizedTable());
    for (auto _ : state) benchmark::DoNotOptimize(service.GetParam("player_escape_speed"));
}
BENCHMARK(BM_GetParamHit);

void BM_GetParamMiss(benchmark::State& state) {
    const quill::ParameterService service(GameSizedTable());
    for (auto _ : state) benchmark::DoNotOptimize(service.GetParam("player_escape_speed_missing"));
}
BENCHMARK(BM_GetParamMiss);

// Baseline: the same look-ups through a map keyed by std::string, building the key each time.
std::unordered_map<std::string, float> BaselineMap() {
    std::unordered_map<std::string, float> map;
    for (const auto& p : GameSizedTable()) map[p.Keyword] = p.Number;
    return map;
}

float BaselineGet(const std::unordered_map<std::string, float>& map, const char* key) {
    const auto it = map.find(std::string(key));
    return it == map.end() ? 0.0f : it->second;
}

void BM_BaselineStringKeyHit(benchmark::State& state) {
    const auto map = BaselineMap();
    for (auto _ : state) benchmark::DoNotOptimize(BaselineGet(map, "player_escape_speed"));
}
BENCHMARK(BM_BaselineStringKeyHit);

void BM_BaselineStringKeyMiss(benchmark::State& state) {
    const auto map = BaselineMap();
    for (auto _ : state) benchmark::DoNotOptimize(BaselineGet(map, "player_escape_speed_missing"));
}
BENCHMARK(BM_BaselineStringKeyMiss);

}  // namespace
