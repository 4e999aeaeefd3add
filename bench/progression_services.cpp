// The draws and lists the screens ask for, over master tables of a shipped size (60 rows) and of
// a large one (2,000 rows), with half the rows owned: the skin draw (GetGachaSkin) and the
// gimmick unlock order (GetSortedLockGimmickList). The baseline in the same run walks the same
// master list once and keeps the released rows of the kind - the least any answer must do.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/VelGameManager.h"
#include "common/VelUtil.h"
#include "master/VelDataManagerModel.h"
#include "platform/core/World.h"
#include "services/GimmickService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// A world with the game manager holding what the services ask for at call time, and the
// player's records in memory.
struct Game {
    explicit Game(int rows) {
        for (int32_t id = 1; id <= rows; ++id) {
            SkinEntity skin;
            skin.Id = id;
            skin.SkinType = SkinType::Normal;
            skin.ReleaseOrder = id;
            master.SkinList.push_back(skin);
            ParkourGimmickEntity gimmick;
            gimmick.Id = id;
            master.ParkourGimmickList.push_back(gimmick);
            ParkourSeasonEntity season;
            season.Id = rows - id + 1;  // the unlock order runs against the list order
            season.GimmickId = id;
            season.SeasonCount = 10;
            master.ParkourSeasonList.push_back(season);
        }
        ParameterEntity perStep;
        perStep.Keyword = "show_normal_skin_popup_by_gift_param";
        perStep.Number = 3;
        master.ParameterList.push_back(perStep);

        PlayerEntity player;
        player.PlayerNormalSkinParamCount = 3 * rows;  // past every release order: a random draw
        players.PlayerEntity.emplace(player);
        players.PlayerSkinList.emplace();
        players.PlayerGimmickList.emplace();
        for (int32_t id = 1; id <= rows; id += 2) {
            PlayerSkinEntity skin;
            skin.Id = id;
            skin.SkinId = id;
            players.PlayerSkinList->Add(skin);
            PlayerGimmickEntity gimmick;
            gimmick.Id = id;
            gimmick.GimmickId = id;
            players.PlayerGimmickList->Add(gimmick);
        }
        manager = SceneObject::Create("GameManager")->AddComponent<VelGameManager>();
        manager->ParameterService = std::make_shared<ParameterService>(master.ParameterList);
        manager->StageService = std::make_shared<StageService>(master);
    }

    World world;
    VelDataManagerModel master;
    PlayerDataStore players;
    VelGameManager* manager = nullptr;
};

void BM_ReleasedSkinsBaseline(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<const SkinEntity*> released;
        for (const SkinEntity& skin : game.master.SkinList)
            if (skin.SkinType == SkinType::Normal && VelUtil::IsUnlock(skin)) released.push_back(&skin);
        benchmark::DoNotOptimize(released.data());
    }
}

void BM_GetGachaSkin(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    const SkinService skins(game.master, game.players);
    for (auto _ : state) benchmark::DoNotOptimize(skins.GetGachaSkin(SkinType::Normal));
}

void BM_GetSortedLockGimmickList(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    const GimmickService gimmicks(game.master, game.players);
    for (auto _ : state) benchmark::DoNotOptimize(gimmicks.GetSortedLockGimmickList().data());
}

BENCHMARK(BM_ReleasedSkinsBaseline)->Arg(60)->Arg(2000);
BENCHMARK(BM_GetGachaSkin)->Arg(60)->Arg(2000);
BENCHMARK(BM_GetSortedLockGimmickList)->Arg(60)->Arg(2000);

}  // namespace
}  // namespace quill
