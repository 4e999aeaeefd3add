/*
 * Places a course's pick-ups and keeps them going through a round. Init collects the tagged spawn
 * points, creates the item root, fills it with shuffled field coins, then adds the key, the direct
 * items, hidden display coins and the side guards. A collected field coin leaves activeItems_, and
 * its replacement waits in respawningItems_ until its Respawn callback moves it to activeItems_;
 * the choice of a new point reads both lists. Objects are held through Ref and tested before use,
 * because tweens and callbacks run later, when a coin, the player or this manager may be gone.
 */
#include "world/StageItemManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/VelResource.h"
#include "master/ParameterService.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/tween/Tweens.h"
#include "round/InGameUtility.h"
#include "services/ABTestService.h"
#include "services/GimmickService.h"
#include "common/Service.h"
#include "services/StageService.h"
#include "world/CameraManager.h"
#include "round/RunningRound.h"
#include "world/items/Warp.h"
#include "world/templates/WorldTemplates.h"
#include "common/GlobalTagName.h"

namespace quill {
namespace {

constexpr int kMaxChaseGetCoins = 100;              // display coins made at most, whatever the data says
constexpr float kChaseCoinHopPower = 2.0f;
// A display coin's run takes 0.35 for the hop, 0.4 for the wait and 0.15 for the flight, 0.9 in
// all.
constexpr float kChaseCoinHopTime = 0.35f;
constexpr float kChaseCoinHopDrop = 0.2f;
constexpr float kChaseCoinWait = 0.4f;
constexpr float kChaseCoinFlyTime = 0.15f;
constexpr float kChaseCoinAhead = 0.5f;

// The first object of that name in the loaded scenes, hidden ones included.
SceneObject* FindIncludingInactive(const std::string& name) {
    // Goes root by root and tests the root's own name before its children, so with duplicate names
    // the earlier root's tree wins.
    for (const auto& root : World::Current().Roots()) {
        if (root->IsDestroyed()) continue;
        if (root->Name() == name) return root.get();
        for (SceneObject* child : InGameUtility::GetAllChild(*root))
            if (child->Name() == name) return child;
    }
    return nullptr;
}

// An empty reference matches nothing, so a point whose coin is gone counts as free.
bool HoldsItemAt(const std::vector<Ref<Item>>& items, int posId) {
    return std::any_of(items.begin(), items.end(), [posId](const Ref<Item>& item) {
        return item && item->PosId == posId;
    });
}

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T* target) {
    std::erase_if(list, [target](const Ref<T>& entry) { return entry.Get() == target; });
}

// A random offset of 1 to 2 units, either way.
float HopOffset() {
    // Length and side are drawn separately, so the result is never between -1 and 1 and a coin
    // always hops clear of its start. The integer Range leaves out its upper end: 0 picks the
    // negative side, 1 the positive.
    const float length = RoundRandom::Range(1.0f, 2.0f);
    return RoundRandom::Range(0, 2) == 0 ? -length : length;
}

}  // namespace

void StageItemManager::Awake() {
    SceneSingleton<StageItemManager>::Awake();
    // The spawn methods load their templates by name and make nothing when one is not found, so
    // this has to come before Init.
    WorldTemplates::EnsureRegistered(VelResource::Registry());
}

// ---- Set-up -------------------------------------------------------------------------------

void StageItemManager::Init() { Init(Service::Gimmick().GetPlayerUnlockGimmickList()); }

// The order matters: SpawnItems reads spawnPoints_ and creates itemRoot_, which SpawnChaseGetCoins
// uses as parent, and SpawnDirectItems reads the list of unlocked gimmicks. Null entries in that
// list are skipped and the others copied by value, so the caller's pointers are not needed
// afterwards.
void StageItemManager::Init(const std::vector<const ParkourGimmickEntity*>& unlockedGimmicks) {
    spawnPoints_.clear();
    for (SceneObject* point : World::Current().FindObjectsWithTag(GlobalTagName::SpawnPoint)) spawnPoints_.push_back(point->GetTransform());
    playerUnlockGimmickList_.clear();
    for (const ParkourGimmickEntity* gimmick : unlockedGimmicks)
        if (gimmick != nullptr) playerUnlockGimmickList_.push_back(*gimmick);
    SpawnItems();
    SpawnKey();
    SpawnDirectItems();
    SpawnChaseGetCoins();
    FindSideGuards();
    ActivateSideGuards(false);
    // The marker only has to exist; a hidden one also moves the ready camera inside.
    if (FindIncludingInactive(IndoorMarkerName) != nullptr)
        if (CameraManager* cameras = CameraManager::I()) cameras->SetReadyCamToInsidePos();
}

void StageItemManager::SpawnItems() {
    // A fair shuffle: every index gets a fresh random 128-bit key and the keys are sorted.
    struct Keyed {
        uint64_t hi, lo;
        int index;
    };
    std::vector<Keyed> order;
    for (int i = 0; i < static_cast<int>(spawnPoints_.size()); ++i) {
        const uint64_t hi = RoundRandom::Next();
        order.push_back({hi, RoundRandom::Next(), i});
    }
    // Compares the high halves first and the low halves on a tie; should both be equal, the stable
    // sort keeps index order.
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
        return std::pair(a.hi, a.lo) < std::pair(b.hi, b.lo);
    });
    itemRoot_ = SceneObject::Create("ItemRoot")->GetTransform();
    // A course with fewer spawn points than coins gets one coin per point.
    const int count = std::min(TruncateParam(Service::Param().GetParam("field_item_count")), static_cast<int>(order.size()));
    // Walks the front of the shuffled order, so no two coins share a point: with 12 points and a
    // parameter of 8, the first 8 shuffled indices get one each. A count of zero or less places
    // nothing.
    for (int i = 0; i < count; ++i) Spawn(order[i].index, ItemType::Coin, false);
}

// Returns nullptr for an index out of range, an empty spawn point, an unknown template or a
// template without an Item; in the last case the copy already made is destroyed again.
Item* StageItemManager::Spawn(int id, ItemType type, bool isRespawn) {
    if (id < 0 || id >= static_cast<int>(spawnPoints_.size()) || !spawnPoints_[id]) return nullptr;
    const SceneObject* original = VelResource::LoadTemplate("Items/" + std::string(ItemTypeName(type)));
    if (original == nullptr) return nullptr;
    SceneObject* copy = World::Current().Instantiate(*original, spawnPoints_[id]->Position(), Quaternion::Identity());
    Item* item = copy->GetComponent<Item>();
    if (item == nullptr) {
        World::Current().Destroy(copy);
        return nullptr;
    }
    item->Init();
    item->PosId = id;
    copy->GetTransform()->SetParent(itemRoot_.Get(), true);
    // A replacement is left out here, since RespawnItem files it under respawningItems_ until it
    // has grown.
    if (!isRespawn) activeItems_.push_back(item);
    return item;
}

// Makes a key only when the current stage order asks for one and the course has a key point. No
// reference to the key is kept here.
void StageItemManager::SpawnKey() {
    const StageService& stage = Service::Stage();
    if (!stage.NowStageOrderEntity || !stage.NowStageOrderEntity->IsShowKey) return;
    const std::vector<SceneObject*> points = World::Current().FindObjectsWithTag(GlobalTagName::KeySpawnPoint);
    if (points.empty()) return;
    const SceneObject* point = points[RoundRandom::Range(0, static_cast<int>(points.size()))];
    const SceneObject* original = VelResource::LoadTemplate("Items/Key");
    if (original == nullptr) return;
    SceneObject* key = World::Current().Instantiate(*original, point->GetTransform()->Position(), Quaternion::Identity());
    if (Item* item = key->GetComponent<Item>()) item->Init();
}

// Decides in this order: without the direct-item test nothing stays; with the half-time test only
// coins stay, so even an owned gimmick is dropped; otherwise coins stay, and a gimmick stays if
// its type name equals an unlocked GimmickName.
bool StageItemManager::KeepsDirectItem(const DirectItem& item) const {
    const ABTestService& ab = Service::ABTest();
    if (!ab.IsDirectItemSpawn()) return false;
    const bool coin = item.Type() == ItemType::Coin;
    if (ab.IsHalfTime() && !coin) return false;
    if (coin) return true;
    const std::string_view name = ItemTypeName(item.Type());
    return std::any_of(playerUnlockGimmickList_.begin(), playerUnlockGimmickList_.end(),
                       [name](const ParkourGimmickEntity& gimmick) { return gimmick.GimmickName == name; });
}

void StageItemManager::SpawnDirectItems() {
    originDirectItems_.clear();
    directItems_.clear();
    // originDirectItems_ takes each direct item found, directItems_ only those kept. Rejected ones
    // are hidden rather than destroyed, so the first list can still reach them.
    for (DirectItem* item : World::Current().FindObjectsOfType<DirectItem>()) originDirectItems_.push_back(item);
    for (const Ref<DirectItem>& entry : originDirectItems_) {
        DirectItem* item = entry.Get();
        if (item == nullptr) continue;
        if (!KeepsDirectItem(*item)) {
            item->Owner()->SetActive(false);
            continue;
        }
        item->Init();
        directItems_.push_back(item);
    }
}

void StageItemManager::SpawnChaseGetCoins() {
    if (!Service::ABTest().IsChaseGetCoin()) return;
    const float wanted = Service::Param().GetParam("chase_get_coin_count");
    // Rounds up, so 2.3 gives 3 coins. The value is cut to 1e6 before the cast because converting
    // a float too large for int is undefined; the cap of 100 follows. Zero, negative and NaN
    // values fail the first test and give 0.
    const int count = wanted > 0 ? std::min(static_cast<int>(std::ceil(std::min(wanted, 1e6f))), kMaxChaseGetCoins) : 0;
    const SceneObject* original = VelResource::LoadTemplate("Items/Coin");
    if (original == nullptr || count == 0) return;
    for (int i = 0; i < count; ++i) {
        SceneObject* coin = World::Current().Instantiate(*original, itemRoot_.Get());
        Transform* t = coin->GetTransform();
        t->SetLocalScale(t->LocalScale() * ChaseGetCoinScale);
        // Shown only for the reward animation: nobody can collect it.
        if (CapsuleCollider* trigger = coin->GetComponent<CapsuleCollider>()) trigger->SetEnabled(false);
        coin->SetActive(false);
        chaseGetCoinObjs_.push_back(coin);
    }
}

void StageItemManager::FindSideGuards() {
    // Searched for only while the reference is empty. The search has to include hidden objects, as
    // the guards may be switched off when it runs.
    if (!sideGuards_) sideGuards_ = FindIncludingInactive("SideGuards");
}

void StageItemManager::ActivateSideGuards(bool isActive) {
    // Looked up again here, so the call also works before Init has run.
    FindSideGuards();
    if (SceneObject* guards = sideGuards_.Get()) guards->SetActive(isActive);
}

// ---- The round ----------------------------------------------------------------------------

void StageItemManager::SetStageItemActive(bool value) {
    for (const Ref<Item>& item : activeItems_)
        if (Item* live = item.Get()) live->SetItemActive(value);
    if (Service::ABTest().IsDirectItemSpawn())
        for (const Ref<DirectItem>& item : directItems_)
            if (DirectItem* live = item.Get()) live->SetItemActive(value);
    // Warps are found by tag rather than through a list, which also reaches tagged ones that
    // ActivateHalfTimeGimmick made and no list holds.
    for (SceneObject* object : World::Current().FindObjectsWithTag(GlobalTagName::Warp))
        if (auto* warp = object->GetComponent<Parkour::Warp>()) warp->SetItemActive(value);
}

// Draws a random point for a replacement, or returns -1 if there are no points or a replacement
// waits on each. Draws that hit a waiting replacement are not counted. Of the counted ones, the
// first 19 are refused if an active coin stands there; the 20th is taken regardless, so a crowded
// course cannot hold up the loop.
int StageItemManager::ChooseRespawnIndex() const {
    const int n = static_cast<int>(spawnPoints_.size());
    // The draw below ends only if some point has no replacement waiting on it.
    bool anyFree = false;
    for (int r = 0; r < n && !anyFree; ++r) anyFree = !HoldsItemAt(respawningItems_, r);
    if (!anyFree) return -1;
    int counted = 0;
    while (true) {
        const int r = RoundRandom::Range(0, n);
        if (HoldsItemAt(respawningItems_, r)) continue;  // never where a replacement waits
        ++counted;
        if (HoldsItemAt(activeItems_, r) && counted < RespawnTries) continue;
        return r;
    }
}

void StageItemManager::RespawnItem(Item& item) {
    const auto entry = std::find_if(activeItems_.begin(), activeItems_.end(),
                                    [&item](const Ref<Item>& active) { return active.Get() == &item; });
    if (entry == activeItems_.end()) return;
    // Taken off the list before anything else, so a second call for the same item finds no entry
    // and stops. While the round is finishing the coin stays in the scene but no longer shows up
    // in ActiveItems.
    activeItems_.erase(entry);
    if (RunningRound::IsFinishing()) return;  // stays where it is
    World::Current().Destroy(item.Owner());
    const int index = ChooseRespawnIndex();
    if (index < 0) return;
    Item* coin = Spawn(index, ItemType::Coin, true);
    if (coin == nullptr) return;
    coin->SetItemActive(RunningRound::IsPlayerEscaping());
    // Listed before Respawn starts, so the callback finds the entry to remove and another draw
    // meanwhile avoids this point.
    respawningItems_.push_back(coin);
    Ref<StageItemManager> self = this;
    Ref<Item> waiting = coin;
    // Runs once the coin has grown. It captures Refs instead of raw pointers, since the manager or
    // the coin may be destroyed during the wait.
    coin->Respawn([self, waiting] {
        StageItemManager* manager = self.Get();
        Item* grown = waiting.Get();
        if (manager == nullptr || grown == nullptr) return;
        manager->activeItems_.push_back(grown);
        EraseRef(manager->respawningItems_, grown);
    });
}

void StageItemManager::ActivateHalfTimeGimmick(const std::string& typeName) {
    const SceneObject* original = VelResource::LoadTemplate("Items/" + typeName + "_Direct");
    if (original == nullptr) return;
    const std::vector<SceneObject*> points = World::Current().FindObjectsWithTag(GlobalTagName::HalfTimeGimmickPoint);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        SceneObject* copy =
            World::Current().Instantiate(*original, points[i]->GetTransform()->Position(), Quaternion::Identity());
        if (DirectItem* item = copy->GetComponent<DirectItem>()) item->Init();
        copy->GetTransform()->SetParent(itemRoot_.Get(), true);
        // Index 5 is the sixth point, so with 10 points warps fill indices 0 to 5, while another
        // gimmick type fills all 10.
        if (i == HalfTimeWarpPoints - 1 && typeName == ItemTypeName(ItemType::Warp)) break;
    }
}

void StageItemManager::AnimateChaseGetCoin(Transform& playerTrn, Transform& catchTrn) {
    const Vector3 p = catchTrn.Position();
    // The callbacks below outlive this call, so they hold Refs and test them at each stage.
    const Ref<Transform> player = &playerTrn;
    const Ref<Transform> root = itemRoot_;
    for (const Ref<SceneObject>& entry : chaseGetCoinObjs_) {
        SceneObject* coin = entry.Get();
        if (coin == nullptr) continue;
        Transform& t = *coin->GetTransform();
        t.SetPosition(p);
        coin->SetActive(true);
        const float dx = HopOffset();
        const float dz = HopOffset();
        const Ref<Transform> coinTrn = &t;
        // The landing point is 1 to 2 units away on x and on z and 0.2 below the start.
        Tweens::Jump(t, {p.x + dx, p.y - kChaseCoinHopDrop, p.z + dz}, kChaseCoinHopPower, 1, kChaseCoinHopTime)
            .OnComplete([coinTrn, player, root] {
                Transform* hopped = coinTrn.Get();
                if (hopped == nullptr) return;
                Tweens::DelayedCall(kChaseCoinWait, [coinTrn, player, root] {
                    Transform* c = coinTrn.Get();
                    Transform* target = player.Get();
                    if (c == nullptr || target == nullptr) return;
                    // Parented to the player first, so the flight is in the player's local space
                    // and its end, 0.5 ahead, moves along with a running player.
                    c->SetParent(target, true);
                    const Vector3 ahead = target->Position() + target->Forward() * kChaseCoinAhead;
                    Tweens::LocalMove(*c, target->InverseTransformPoint(ahead), kChaseCoinFlyTime)
                        .OnComplete([coinTrn, root] {
                            Transform* landed = coinTrn.Get();
                            if (landed == nullptr) return;
                            // Back under the item root and hidden, the coin is ready for the next
                            // catch and no longer follows the player.
                            landed->SetParent(root.Get(), true);
                            landed->Owner()->SetActive(false);
                        });
                }).SetLink(hopped);
            });
    }
}

void StageItemManager::DestroyAllItems() {
    World& world = World::Current();
    // The list itself is not cleared, so readers of ActiveItems have to test each entry.
    for (const Ref<Item>& item : activeItems_)
        if (Item* live = item.Get()) world.Destroy(live->Owner());
    for (SceneObject* warp : world.FindObjectsWithTag(GlobalTagName::Warp)) world.Destroy(warp);
}

void StageItemManager::RemapReferences(const RefMap& map) {
    map.Remap(itemRoot_);
    map.Remap(sideGuards_);
}

}  // namespace quill
