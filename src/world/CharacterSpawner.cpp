#include "world/CharacterSpawner.h"

#include <algorithm>

#include "master/ParameterService.h"
#include "master/MasterData.h"
#include "master/VelDataManagerModel.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "round/CharacterPresenter.h"
#include "services/ABTestService.h"
#include "app/Service.h"
#include "services/StageService.h"

namespace quill {

std::vector<Ref<Transform>> CharacterSpawner::SpawnPoints(const char* tag) {
    std::vector<Transform*> points;
    for (SceneObject* object : World::Current().FindObjectsWithTag(tag)) points.push_back(object->GetTransform());
    std::stable_sort(points.begin(), points.end(),
                     [](const Transform* a, const Transform* b) { return a->GetSiblingIndex() < b->GetSiblingIndex(); });
    return {points.begin(), points.end()};
}

void CharacterSpawner::Spawn(const SceneObject& original, std::vector<Ref<Transform>>& points, int& count,
                             std::vector<Slot>& slots, int npcId, float scale, bool visible) {
    // A course with fewer spawn points than line-up slots: the extra slots are not created and
    // not counted, so the round's escaper count matches the escapers that exist.
    if (count >= static_cast<int>(points.size()) || !points[count]) return;
    const Transform& point = *points[count];
    ++count;
    SceneObject* copy = World::Current().Instantiate(original, point.Position(), point.Rotation());
    if (scale > 0) copy->GetTransform()->SetLocalScale({scale, scale, scale});
    copy->SetActive(visible);
    slots.emplace_back(copy->GetComponent<CharacterPresenter>(), npcId);
}

void CharacterSpawner::CreateNpcAtHome() {
    _chaserSpawnPoints = SpawnPoints("ChaserSpawnPoint");
    _escaperSpawnPoints = SpawnPoints("EscaperSpawnPoint");
    const VelDataManagerModel* master = CurrentMasterData();
    const StageService& stage = Service::Stage();
    if (master == nullptr || !stage.NowStageOrderEntity) return;
    const int32_t stageId = stage.NowStageOrderEntity->StageId;
    const float chaseModelSize = Service::Param().GetParam("chase_model_size");
    const bool visible = !Service::ABTest().IsNewHomeUI();
    for (const ParkourNpcAppearEntity& row : master->ParkourNpcAppearList)
        if (row.StageId == stageId && row.IsStartChase && _chaseNpcTemplate)
            for (int i = 0; i < row.Count; ++i)
                Spawn(*_chaseNpcTemplate, _chaserSpawnPoints, ChaseCount, _chaserDict, row.NpcId, chaseModelSize, visible);
    for (const ParkourNpcAppearEntity& row : master->ParkourNpcAppearList)
        if (row.StageId == stageId && !row.IsStartChase && _escapeNpcTemplate)
            for (int i = 0; i < row.Count; ++i) {
                Spawn(*_escapeNpcTemplate, _escaperSpawnPoints, EscapeCount, _escaperDict, row.NpcId, 0, visible);
                if (i == 0) _firstEscapeNpcEntityId = row.NpcId;
            }
}

void CharacterSpawner::CreatePlayerOnStart() {
    SceneObject* player = World::Current().FindWithTag("Player");
    if (player == nullptr) return;
    const bool escape = Service::Stage().StartType == StartType::Escape;
    std::vector<Slot>& slots = escape ? _escaperDict : _chaserDict;
    std::vector<Ref<Transform>>& points = escape ? _escaperSpawnPoints : _chaserSpawnPoints;
    if (!slots.empty()) {
        if (CharacterPresenter* npc = slots.front().first.Get()) World::Current().Destroy(npc->Owner());
        slots.erase(slots.begin());
    }
    if (!points.empty() && points.front())
        player->GetTransform()->SetPositionAndRotation(points.front()->Position(), points.front()->Rotation());
    _player = player->GetComponent<CharacterPresenter>();
}

Routine CharacterSpawner::Init() { co_await InitCharacters(); }

Routine CharacterSpawner::InitCharacters() {
    if (CharacterPresenter* player = _player.Get()) player->Init(0, 0, "");
    std::vector<ParkourNpcNameEntity> names;
    if (const VelDataManagerModel* master = CurrentMasterData()) names = master->ParkourNpcNameList;
    int nextId = 1;
    for (std::vector<Slot>* slots : {&_chaserDict, &_escaperDict})
        for (const Slot& slot : *slots) {
            CharacterPresenter* npc = slot.first.Get();
            if (npc == nullptr) continue;
            std::string name;  // an exhausted name table leaves the label empty
            if (!names.empty()) {
                const int index = Random::Range(0, static_cast<int>(names.size()));
                name = names[index].NpcName;
                names.erase(names.begin() + index);
            }
            npc->Init(nextId++, slot.second, name);
            if (!npc->Owner()->ActiveSelf()) npc->Owner()->SetActive(true);
        }
    co_await NextFrame();
}

}  // namespace quill
