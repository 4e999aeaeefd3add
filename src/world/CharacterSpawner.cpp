/*
 * Creates the course's NPCs, gives the player one of their places and sets everyone up for the
 * round. CreateNpcAtHome fills the spawn point lists, the counts and the two slot maps, so it
 * comes before the methods that place the player. Each of those removes the first NPC of one side
 * but leaves the counts alone. Init then hands out ids and names in map order, and
 * CreateNpcChaserOnHalfTime relies on the same counts and on the chaser map.
 */
#include "world/CharacterSpawner.h"

#include <algorithm>
#include <string>

#include "common/VelResource.h"
#include "master/MasterData.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/World.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "world/NpcElement.h"
#include "world/StageWorld.h"
#include "services/ABTestService.h"
#include "common/Service.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "round/LocatorHUD.h"
#include "world/NpcInputManager.h"
#include "world/templates/WorldTemplates.h"
#include "common/GlobalInGameTag.h"

namespace quill {
namespace {

// Draws a name row uniformly from `names` and takes it out; an exhausted table gives an empty
// label rather than a repeat.
std::string DrawName(std::vector<ParkourNpcNameEntity>& names) {
    if (names.empty()) return {};
    const int index = RoundRandom::Range(0, static_cast<int>(names.size()));
    std::string name = names[index].NpcName;
    names.erase(names.begin() + index);
    return name;
}

// Returns a copy, so DrawName can erase rows without touching the master data. Without master data
// the list is empty and each name drawn from it is an empty string.
std::vector<ParkourNpcNameEntity> NameTable() {
    const VelDataManagerModel* master = CurrentMasterData();
    return master != nullptr ? master->ParkourNpcNameList : std::vector<ParkourNpcNameEntity>{};
}

}  // namespace

void CharacterSpawner::Awake() {
    SceneSingleton<CharacterSpawner>::Awake();
    WorldTemplates::EnsureRegistered(VelResource::Registry());
}

std::vector<Ref<Transform>> CharacterSpawner::SpawnPoints(const char* tag) {
    std::vector<Transform*> points;
    for (SceneObject* object : World::Current().FindObjectsWithTag(tag)) points.push_back(object->GetTransform());
    // Spawn takes points by index, so this order decides who stands where: sibling indexes 2, 0, 1
    // become 0, 1, 2. Equal indexes, possible under different parents, keep the order in which
    // they were found.
    std::stable_sort(points.begin(), points.end(),
                     [](const Transform* a, const Transform* b) { return a->GetSiblingIndex() < b->GetSiblingIndex(); });
    return {points.begin(), points.end()};
}

std::vector<CharacterSpawner::Slot> CharacterSpawner::SlotsOf(const CharacterSlotMap& map) {
    std::vector<Slot> out;
    for (const CharacterSlotMap::Entry& entry : map.Entries()) out.emplace_back(entry.character, entry.npcId);
    return out;
}

// Gives null when the copy has no CharacterPresenter, so each caller tests the result.
CharacterPresenter* CharacterSpawner::CreateAt(const SceneObject& original, const Transform& point) {
    SceneObject* copy = World::Current().Instantiate(original, point.Position(), point.Rotation());
    return copy->GetComponent<CharacterPresenter>();
}

void CharacterSpawner::Spawn(const SceneObject& original, const std::vector<Ref<Transform>>& points, int& count,
                             CharacterSlotMap& slots, int npcId, std::optional<float> scale, bool visible) {
    // A course with fewer spawn points than line-up slots: the extra slots are not created and
    // not counted, so the round's counts match the characters that exist.
    if (count >= static_cast<int>(points.size()) || !points[count]) return;
    // `count` doubles as the index of the next free point: with 3 points the NPCs take 0, 1 and 2,
    // and a fourth call has already returned above.
    const Transform& point = *points[count];
    ++count;
    CharacterPresenter* npc = CreateAt(original, point);
    if (npc == nullptr) return;
    // No scale, or one of zero or less, keeps the template's own size.
    if (scale && *scale > 0) npc->GetTransform()->SetLocalScale({*scale, *scale, *scale});
    npc->Owner()->SetActive(visible);
    slots.Add(npc, npcId);
}

void CharacterSpawner::DestroyFirst(CharacterSlotMap& slots) {
    // The slot is freed even if its character is already gone, so the next Add still takes it.
    const std::optional<CharacterSlotMap::Entry> first = slots.RemoveFirst();
    if (first)
        if (CharacterPresenter* npc = first->character.Get()) World::Current().Destroy(npc->Owner());
}

void CharacterSpawner::PlaceAt(SceneObject& character, const std::vector<Ref<Transform>>& points, float drop) {
    if (points.empty() || !points.front()) return;
    const Transform& point = *points.front();
    // The drop lowers y alone: a point at y = 2 with a drop of 0.5 puts the character at 1.5.
    character.GetTransform()->SetPositionAndRotation(point.Position() - Vector3{0, drop, 0}, point.Rotation());
}

// ---- At home ------------------------------------------------------------------------------

void CharacterSpawner::CreateNpcAtHome() {
    // Collected before any early return, because placing the player needs the points even on a
    // course without NPCs.
    chaserSpawnPoints_ = SpawnPoints("ChaserSpawnPoint");
    escaperSpawnPoints_ = SpawnPoints("EscaperSpawnPoint");
    const VelDataManagerModel* master = CurrentMasterData();
    const StageService& stage = Service::Stage();
    if (master == nullptr || !stage.NowStageOrderEntity) return;
    const int32_t stageId = stage.NowStageOrderEntity->StageId;
    std::vector<const ParkourNpcAppearEntity*> chaserRows;
    std::vector<const ParkourNpcAppearEntity*> escaperRows;
    for (const ParkourNpcAppearEntity& row : master->ParkourNpcAppearList)
        if (row.StageId == stageId) (row.IsStartChase ? chaserRows : escaperRows).push_back(&row);
    if (chaserRows.empty() && escaperRows.empty()) return;  // the course has no NPCs
    const float chaseModelSize = Service::Param().GetParam("chase_model_size");
    // With the new home UI the NPCs are created inactive; InitCharacters switches them on.
    const bool visible = !Service::ABTest().IsNewHomeUI();
    if (chaseNpcTemplate_)
        for (const ParkourNpcAppearEntity* row : chaserRows)
            for (int i = 0; i < row->Count; ++i)
                Spawn(*chaseNpcTemplate_, chaserSpawnPoints_, ChaseCount, chaserDict_, row->NpcId, chaseModelSize,
                      visible);
    if (escapeNpcTemplate_)
        for (const ParkourNpcAppearEntity* row : escaperRows)
            for (int i = 0; i < row->Count; ++i) {
                Spawn(*escapeNpcTemplate_, escaperSpawnPoints_, EscapeCount, escaperDict_, row->NpcId, std::nullopt,
                      visible);
                // Kept for ChangePlayerToChaseOnStart, whose replacement escaper needs an NPC id.
                if (i == 0) firstEscapeNpcEntityId_ = row->NpcId;
            }
}

void CharacterSpawner::CreatePlayerAtHome() {
    SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
    if (player == nullptr) return;
    DestroyFirst(escaperDict_);  // the player takes this slot; EscapeCount stays
    PlaceAt(*player, escaperSpawnPoints_, HomeDrop);
    player_ = player->GetComponent<CharacterPresenter>();
    SetPlayerSkinAtHome(*player->GetTransform());
}

void CharacterSpawner::SetPlayerSkinAtHome(Transform& playerTransform) {
    const SkinEntity* skin = Service::Skin().GetSkinEntity(Service::Player().PlayerSkinId());
    Transform* modelRoot = playerTransform.Find("CharacterModel");
    if (skin == nullptr || modelRoot == nullptr) return;
    const SceneObject* original = VelResource::LoadTemplate("Prefabs/Skin/" + skin->Name);
    if (original == nullptr) return;
    SceneObject* model = World::Current().Instantiate(*original, modelRoot);
    // Clears any offset the prefab carries, so the model sits exactly on its root.
    model->GetTransform()->SetLocalPosition(Vector3::Zero());
    model->GetTransform()->SetLocalRotation(Quaternion::Identity());
    // Kept so that InitCharacters can remove this model before the player's character builds its
    // own.
    forHomePlayerModel_ = model;
}

// ---- At start -----------------------------------------------------------------------------

void CharacterSpawner::CreatePlayerOnStart() {
    SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
    if (player == nullptr) return;
    const bool escape = Service::Stage().StartType == StartType::Escape;
    DestroyFirst(escape ? escaperDict_ : chaserDict_);  // the counts stay
    PlaceAt(*player, escape ? escaperSpawnPoints_ : chaserSpawnPoints_, 0);
    player_ = player->GetComponent<CharacterPresenter>();
}

void CharacterSpawner::ChangePlayerToChaseOnStart() {
    // With 2 chasers and 3 escapers, the player being one of the escapers, this method leaves 1
    // chaser NPC plus the player and 3 escaper NPCs. ChaseCount and EscapeCount therefore still
    // hold without being changed.
    DestroyFirst(chaserDict_);
    if (CharacterPresenter* player = player_.Get()) PlaceAt(*player->Owner(), chaserSpawnPoints_, 0);
    // An escaper NPC refills the slot the player gave up; it takes that slot's place in the
    // map, so it is the first escaper when ids are handed out.
    if (!escapeNpcTemplate_ || escaperSpawnPoints_.empty() || !escaperSpawnPoints_.front()) return;
    CharacterPresenter* npc = CreateAt(*escapeNpcTemplate_, *escaperSpawnPoints_.front());
    if (npc == nullptr) return;
    npc->Owner()->SetActive(true);
    escaperDict_.Add(npc, firstEscapeNpcEntityId_);
}

// ---- The round ----------------------------------------------------------------------------

Routine CharacterSpawner::Init() { co_await InitCharacters(); }

Routine CharacterSpawner::InitCharacters() {
    if (Service::ABTest().IsNewHomeUI())
        if (SceneObject* homeModel = forHomePlayerModel_.Get()) {
            // Gone at once: the player's character builds its own skin model right below, and
            // its set-up must not find this one among its parts.
            homeModel->GetTransform()->SetParent(nullptr, true);
            homeModel->SetActive(false);
            World::Current().Destroy(homeModel);
            forHomePlayerModel_ = nullptr;
        }
    if (CharacterPresenter* player = player_.Get()) player->Init(0, 0, "");
    // One copy serves both sides, so no row of the table is given to two NPCs in this pass.
    std::vector<ParkourNpcNameEntity> names = NameTable();
    // The player has id 0 and the NPCs follow from 1, chasers first: 1 chaser and 3 escapers get 1
    // and then 2 to 4. A character that is gone is skipped without using up an id.
    int nextId = 1;
    for (const CharacterSlotMap* slots : {&chaserDict_, &escaperDict_})
        for (const CharacterSlotMap::Entry& slot : slots->Entries()) {
            CharacterPresenter* npc = slot.character.Get();
            if (npc == nullptr) continue;
            npc->Init(nextId++, slot.npcId, DrawName(names));
            if (!npc->Owner()->ActiveSelf()) npc->Owner()->SetActive(true);
        }
    co_await NextFrame();
}

void CharacterSpawner::CreateNpcChaserOnHalfTime() {
    // Read without taking it out, so the existing chaser keeps its slot and the new one only
    // shares its NPC id.
    const std::optional<CharacterSlotMap::Entry> first = chaserDict_.First();
    // Without a chaser NPC there is no NPC id to copy: no half-time chaser.
    if (!first || !chaseNpcTemplate_ || chaserSpawnPoints_.empty() || !chaserSpawnPoints_.front()) return;
    CharacterPresenter* chaser = CreateAt(*chaseNpcTemplate_, *chaserSpawnPoints_.front());
    if (chaser == nullptr) return;
    chaser->Owner()->SetActive(true);
    std::vector<ParkourNpcNameEntity> names = NameTable();  // the name may repeat one in use
    // The counts include the place the player took, so their sum is the next unused id: with
    // counts of 2 and 3 the player has 0, the four NPCs have 1 to 4, and this chaser gets 5.
    // Neither the counts nor the map change here, so a second call would give the same id.
    chaser->Init(ChaseCount + EscapeCount, first->npcId, DrawName(names));
    if (!chaser->Model) return;
    if (LocatorHUD* locator = chaser->Model->CharacterComponent.LocatorHud.Get()) locator->SetEnabled(true);
    // The chaser is handed to the manager only if its model has an NpcElement.
    if (NpcInputManager* npcs = NpcInputManager::I())
        if (std::shared_ptr<NpcElement> element = NpcElementOf(*chaser->Model)) npcs->AddChaserOnHalfTime(element);
}

}  // namespace quill
