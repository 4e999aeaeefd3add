/*
 * Makes the services a round needs over tables held in memory and lets a run edit those tables
 * afterwards. The constructor copies the master tables into the data manager's model, then builds
 * services over that model and the in-memory player store. SetParam and SetFlag change the model's
 * rows first, then refresh or rebuild the services that keep their own reading of them.
 */
#include "app/autoplay/BootlessGame.h"

#include <algorithm>

#include "app/VelGameManager.h"
#include "master/VelDataManager.h"
#include "platform/core/SceneObject.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// The master tables of `from` in `model`, keeping the model's own wiring (clock, app version).
void TakeMasterData(VelDataManagerModel& model, const VelDataManagerModel& from) {
    // Assigning the whole model overwrites these four fields too, so they are set aside first and
    // put back afterwards; otherwise PlayerEntity would point to the source's record.
    MasterPlayerRecord* player = model.PlayerEntity;
    std::string url = model.CloudFrontUrl, version = model.AppVersion;
    std::function<int64_t()> now = model.Now;
    model = from;
    model.PlayerEntity = player;
    model.CloudFrontUrl = std::move(url);
    model.AppVersion = std::move(version);
    model.Now = std::move(now);
}

}  // namespace

// The order matters: the tables are in the model before services are made from them, and the A/B
// service comes last because it is built on the parameter service.
BootlessGame::BootlessGame(const VelDataManagerModel& master) : players_(std::make_unique<PlayerDataStore>()) {
    SceneObject* object = SceneObject::Create("GameManager");
    managerObject_ = object;
    VelGameManager* manager = object->AddComponent<VelGameManager>();
    VelDataManagerModel& model = object->AddComponent<VelDataManager>(DeliverySettings{}, nullptr, nullptr)->Model();
    TakeMasterData(model, master);
    manager->ParameterService = std::make_shared<ParameterService>(model.ParameterList);
    manager->WordService = std::make_shared<WordService>(model.WordList);
    PlayerEntity record;
    record.PlayerName = "You";
    record.PowerEnhanceLevel = 1;
    players_->PlayerEntity.emplace(record);
    manager->PlayerService = std::make_shared<PlayerService>(*players_);
    manager->StageService = std::make_shared<StageService>(model);
    manager->AdService = std::make_shared<AdService>();
    manager->AnalyticsService = std::make_shared<AnalyticsService>();
    manager->SkinService = std::make_shared<SkinService>(model, *players_);
    RebuildABTest();
}

// Defined here because the header only forward-declares PlayerDataStore, and the unique_ptr needs
// the complete type to delete it.
BootlessGame::~BootlessGame() = default;

void BootlessGame::SetParam(const std::string& key, float value) {
    std::vector<ParameterEntity>& rows = Master().ParameterList;
    const auto row = std::find_if(rows.begin(), rows.end(), [&key](const ParameterEntity& p) { return p.Keyword == key; });
    if (row != rows.end()) {
        row->Number = value;
    } else {
        ParameterEntity added;
        added.Id = static_cast<int32_t>(rows.size()) + 1;
        added.Keyword = key;
        added.Number = value;
        rows.push_back(added);
    }
    Manager().ParameterService->CacheMasterData(rows);
    RebuildABTest();  // the A/B service reads a parameter too
}

// Rows with this key are dropped before the new one is added, so setting a flag twice leaves one
// row holding the last value.
void BootlessGame::SetFlag(const std::string& key, bool on) {
    std::vector<ABTestEntity>& rows = Master().ABTestList;
    std::erase_if(rows, [&key](const ABTestEntity& row) { return row.Keyword == key; });
    ABTestEntity row;
    row.Id = static_cast<int32_t>(rows.size()) + 1;
    row.Keyword = key;
    row.IsTest = on;
    rows.push_back(row);
    RebuildABTest();
}

void BootlessGame::RebuildABTest() {
    VelGameManager& manager = Manager();
    manager.ABTestService = std::make_shared<ABTestService>(Master().ABTestList, *manager.ParameterService, [] { return 1; });
}

// Clears the rows of every stage, not just this one. With 3 chasers and 4 escapers, row 1 gets
// Count 3 and IsStartChase true, row 2 Count 4 and false; a count of 0 still gets a row.
void BootlessGame::SetLineUp(int32_t stageId, int chasers, int escapers) {
    std::vector<ParkourNpcAppearEntity>& rows = Master().ParkourNpcAppearList;
    rows.clear();
    for (const bool chase : {true, false}) {
        ParkourNpcAppearEntity row;
        row.Id = static_cast<int32_t>(rows.size()) + 1;
        row.StageId = stageId;
        row.NpcId = 1;
        row.Count = chase ? chasers : escapers;
        row.IsStartChase = chase;
        rows.push_back(row);
    }
}

void BootlessGame::SetAdService(std::shared_ptr<AdService> ads) { Manager().AdService = std::move(ads); }

// The list and the service are made only if absent, so a repeated call returns the same service
// and keeps gimmicks already granted.
GimmickService& BootlessGame::OwnGimmicks() {
    VelGameManager& manager = Manager();
    if (!players_->PlayerGimmickList) players_->PlayerGimmickList.emplace();
    if (!manager.GimmickService) manager.GimmickService = std::make_shared<GimmickService>(Master(), *players_);
    return *manager.GimmickService;
}

VelGameManager& BootlessGame::Manager() const { return *managerObject_.Get()->GetComponent<VelGameManager>(); }
VelDataManagerModel& BootlessGame::Master() const { return managerObject_.Get()->GetComponent<VelDataManager>()->Model(); }
PlayerEntity& BootlessGame::PlayerRecord() const { return players_->PlayerEntity->Value(); }

}  // namespace quill
