/*
 * Steers the NPCs: while the round is playing, each update picks targets and writes directions to
 * their inputs. Init collects NPC elements for both sides, plus transform lists that also hold the
 * player, gives first targets and subscribes the update. Chasers run at the nearest visible
 * escaper or copy its course when they are close but not its marked chaser; escapers run to items,
 * away from a chaser that comes near. The searches read these lists, so a catch or a half-time
 * arrival has to be entered through the methods here.
 */
#include "world/NpcInputManager.h"

#include <algorithm>
#include <array>

#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/reactive/FrameStreams.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/CharacterTransform.h"
#include "round/IInput.h"
#include "world/Item.h"
#include "world/NpcElement.h"
#include "world/StageItemManager.h"
#include "world/StageWorld.h"
#include "round/RunningRound.h"
#include "common/Service.h"
#include "common/GlobalInGameTag.h"

namespace quill {
namespace {

// Gives null for a missing object, presenter or model alike, so callers need only one test.
CharacterModel* ModelOf(SceneObject* object) {
    CharacterPresenter* presenter = object != nullptr ? object->GetComponent<CharacterPresenter>() : nullptr;
    return presenter != nullptr && presenter->Model ? presenter->Model.get() : nullptr;
}

// An NPC without a transform is measured from the world origin.
Vector3 PositionOf(const NpcElement& npc) {
    const CharacterTransform* own = npc.MyTransform();
    return own != nullptr ? own->Transform->Position() : Vector3::Zero();
}

// The first three of a list in order of distance, nearest first, of equally near ones the one
// offered first (what a stable sort of the whole list would put in front), kept without a sort
// or an allocation.
class NearestThree {
public:
    void Offer(float distance, Transform* transform) {
        // Distances 9, 4, 9, 1 offered in turn leave 9, then 4 9, then 4 9 9, then 1 4 9. The
        // second 9 went behind the first, so it is the one that drops out.
        size_t at = 0;
        while (at < count_ && !(distance < kept_[at].first)) ++at;
        if (at == kept_.size()) return;
        // With three kept, the shift starts at index 2 and overwrites the farthest; with fewer, it
        // starts at the free slot count_.
        for (size_t i = std::min(count_, kept_.size() - 1); i > at; --i) kept_[i] = kept_[i - 1];
        kept_[at] = {distance, transform};
        count_ = std::min(count_ + 1, kept_.size());
    }
    bool Empty() const { return count_ == 0; }
    // The `rank`-th nearest (0 the nearest); the nearest when there are not that many.
    Transform* Ranked(size_t rank) const { return (rank < count_ ? kept_[rank] : kept_[0]).second; }

private:
    std::array<std::pair<float, Transform*>, 3> kept_{};
    size_t count_ = 0;
};

// The horizontal direction from `from` to `to`, of length 1 (zero when they stand together).
Vector2 FlatDirection(Vector3 from, Vector3 to) {
    // Height is dropped and the world's z goes into the vector's y. From (1, 5, 2) to (4, 0, 6)
    // the offset is (3, 4), its length 5 and the result (0.6, 0.8).
    const Vector2 d{to.x - from.x, to.z - from.z};
    const float length = d.Magnitude();
    return length > 1e-6f ? d * (1.0f / length) : Vector2::Zero();
}

void Steer(const NpcElement& npc, Vector2 direction) {
    if (IInput* input = npc.Input()) input->SetDirection(direction);
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------

Routine NpcInputManager::Init() {
    World& world = World::Current();
    // The tag decides the side. An NPC whose model or control record is not set yet is left out
    // and not steered, so both must exist before this runs.
    for (SceneObject* object : world.FindObjectsWithTag(GlobalInGameTag::NpcChase))
        if (CharacterModel* model = ModelOf(object); model != nullptr && NpcElementOf(*model)) {
            chaseNpcElementList_.push_back(NpcElementOf(*model));
            chaserTransformList_.push_back(model->CharacterComponent.CharaTransform);
        }
    for (SceneObject* object : world.FindObjectsWithTag(GlobalInGameTag::NpcEscape))
        if (CharacterModel* model = ModelOf(object); model != nullptr && NpcElementOf(*model)) {
            escapeNpcElementList_.push_back(NpcElementOf(*model));
            escaperTransformList_.push_back(model->CharacterComponent.CharaTransform);
        }
    if (CharacterModel* player = ModelOf(world.FindWithTag(GlobalInGameTag::Player))) {
        // The player enters a transform list only: NPCs can chase it or flee from it, but it is
        // not steered here. Its side comes from the move type, as its tag does not tell.
        auto& list = player->CurrentMoveType == CharacterMoveType::Escape ? escaperTransformList_ : chaserTransformList_;
        list.push_back(player->CharacterComponent.CharaTransform);
    }
    // Needs the complete lists, the player included, so it follows the collecting.
    InitTargets();
    // The subscription is tied to this component because the callback holds a bare `this`.
    EveryUpdate()
        .Where([](long long) { return RunningRound::IsPlaying(); })
        .Subscribe([this](long long) {
            const float dt = World::Current().Clock().deltaTime;
            ManageChase(dt);
            ManageEscape(dt);
        })
        .AddTo(*this);
    co_return;
}

void NpcInputManager::InitTargets() {
    // This also draws each chaser's first search interval. Escapers get none here, so with the
    // default of 0 they search from the start of play.
    for (const auto& chaser : chaseNpcElementList_) SetChaseTransform(*chaser);
    for (const auto& escaper : escapeNpcElementList_) {
        Transform* item = GetNearestItem(*escaper);
        if (item == nullptr) break;  // no items: the remaining escapers keep no target
        // This pick stands unless a chaser is within the detection radius, in which case the next
        // call replaces it.
        escaper->EscapeTargetTransform = item;
        UpdateEscapeTarget(*escaper);
    }
}

void NpcInputManager::AddChaserOnHalfTime(std::shared_ptr<NpcElement> element) {
    if (!element) return;
    // Must come before the move below, which leaves `element` empty.
    chaserTransformList_.push_back(element->MyTransform());
    chaseNpcElementList_.push_back(std::move(element));
}

// ---- Look-ups -----------------------------------------------------------------------------

Transform* NpcInputManager::GetNearestItem(const NpcElement& npc) const {
    const StageItemManager* items = StageItemManager::I();
    if (items == nullptr) return nullptr;
    const Vector3 here = PositionOf(npc);
    NearestThree nearest;
    for (const Ref<Item>& item : items->ActiveItems()) {
        if (Item* live = item.Get()) {
            Transform* where = live->GetTransform();
            // Squared distances give the same order without a square root.
            nearest.Offer((where->Position() - here).SqrMagnitude(), where);
        }
    }
    if (nearest.Empty()) return nullptr;
    const float v = RoundRandom::Value();
    // One draw is tested against rising limits: up to the first gives the nearest item, up to the
    // second the next, above that the third. With only two items on the course, a draw for the
    // third falls back to the nearest.
    return nearest.Ranked(v <= NearestItemChance ? 0 : v <= SecondItemChance ? 1 : 2);
}

CharacterTransform* NpcInputManager::GetNearestEscaperTransform(const NpcElement& npc) const {
    const Vector3 here = PositionOf(npc);
    CharacterTransform* nearest = nullptr;
    float nearestDistance = 0;
    for (const Ref<CharacterTransform>& entry : escaperTransformList_) {
        CharacterTransform* escaper = entry.Get();
        // Invisible escapers are passed over in the search only; a chaser that already has one as
        // its target keeps it until it searches again.
        if (escaper == nullptr || escaper->IsInvisible.Value()) continue;
        const float distance = (escaper->Transform->Position() - here).SqrMagnitude();
        // The null test comes first because nearestDistance means nothing before the first hit. At
        // equal distance the earlier entry stays.
        if (nearest != nullptr && distance >= nearestDistance) continue;
        nearest = escaper;
        nearestDistance = distance;
    }
    return nearest;
}

// ---- Chasers ------------------------------------------------------------------------------

void NpcInputManager::SetChaseTransform(NpcElement& npc) {
    // Stored before the check on the next line, which reads the chasers' current targets, this one
    // included.
    npc.ChaseTargetTransform = GetNearestEscaperTransform(npc);
    if (CharacterTransform* target = npc.ChaseTargetTransform.Get()) CheckNearestChaserTransform(*target);
    if (npc.ChaseEntity())
        npc.ChaseSearchInterval = RoundRandom::Range(npc.ChaseEntity()->MinResearchTime, npc.ChaseEntity()->MaxResearchTime);
}

void NpcInputManager::ManageChase(float deltaTime) {
    const bool doctorByHand = Service::Modes().IsControlDoctor;
    for (const auto& element : chaseNpcElementList_) {
        NpcElement& npc = *element;
        // Chaser 1 is then driven by the stick axes; the early continue also holds its search
        // timer still.
        if (doctorByHand && npc.CharacterId() == 1) {
            Steer(npc, {Input::GetAxis("HorizontalStick"), Input::GetAxis("VerticalStick")});
            continue;
        }
        npc.ChaseSearchTimer += deltaTime;
        if (npc.ChaseSearchTimer > npc.ChaseSearchInterval) {
            npc.ChaseSearchTimer = 0;
            SetChaseTransform(npc);
        }
        // Covers a target lost between two searches. While no escaper can be found, the search is
        // repeated on each update.
        if (!npc.ChaseTargetTransform) SetChaseTransform(npc);
        if (!npc.ChaseTargetTransform) continue;  // nobody to chase: the last direction stays
        ChaseMove(npc);
    }
}

void NpcInputManager::ChaseMove(NpcElement& npc) {
    const CharacterTransform& target = *npc.ChaseTargetTransform;
    const Vector3 here = PositionOf(npc);
    const Vector3 there = target.Transform->Position();
    const float radius = npc.ChaseEntity() ? npc.ChaseEntity()->ImitateEscapeRadius : 0.0f;
    const bool closeBy = Vector3::Distance(here, there) <= radius;
    // A chaser runs straight at the target when it is outside the radius or is the one marked as
    // nearest. With radius 5, a marked chaser 2 units away goes straight, while another 4 units
    // away copies the escaper's movement. If no chaser is marked, those inside the radius copy it.
    if (!closeBy || target.NearestCharaTransform.Get() == npc.MyTransform()) {
        Steer(npc, FlatDirection(here, there));
        return;
    }
    // Another chaser is nearer: follow the escaper's own last move.
    Steer(npc, FlatDirection(target.PrevPosition, there));
}

// ---- Escapers -----------------------------------------------------------------------------

bool NpcInputManager::UpdateEscapeTarget(NpcElement& npc) {
    // Serves as the fallback target and as the test that there are items at all. It uses up a
    // random draw even when no chaser turns out to be near.
    Transform* candidate = GetNearestItem(npc);
    if (candidate == nullptr) return false;
    const Vector3 here = PositionOf(npc);
    const float radius = npc.EscapeEntity() ? npc.EscapeEntity()->DetectChaseRadius : 0.0f;
    const CharacterTransform* threat = nullptr;
    float threatDistance = 0;
    for (const Ref<CharacterTransform>& entry : chaserTransformList_) {
        const CharacterTransform* chaser = entry.Get();
        if (chaser == nullptr) continue;
        const float distance = (chaser->Transform->Position() - here).SqrMagnitude();
        // Both sides are squared: with radius 6, a chaser 5 units away gives 25 against 36 and
        // counts. A chasing player is in this list too.
        if (distance > radius * radius) continue;
        if (threat != nullptr && distance >= threatDistance) continue;
        threat = chaser;
        threatDistance = distance;
    }
    if (threat == nullptr) return false;  // nobody close: the current target stays
    // With the chaser along +x, an item at offset (-3, 0, 4) has the direction (-0.6, 0, 0.8) and
    // a dot product of -0.6, so it qualifies; one at (3, 0, 4) gives 0.6 and is skipped.
    const Vector3 towardsThreat = (threat->Transform->Position() - here).Normalized();
    Transform* away = nullptr;
    float awayDistance = 0;
    // The manager exists here, because without it there would have been no candidate.
    for (const Ref<Item>& item : StageItemManager::I()->ActiveItems()) {
        Item* live = item.Get();
        if (live == nullptr) continue;
        const Vector3 offset = live->GetTransform()->Position() - here;
        // More than 90 degrees from the chaser's direction: on the far side of the NPC.
        if (Vector3::Dot(towardsThreat, offset.Normalized()) >= 0) continue;
        const float distance = offset.SqrMagnitude();
        if (away != nullptr && distance >= awayDistance) continue;
        away = live->GetTransform();
        awayDistance = distance;
    }
    // If no item lies on the far side, the earlier pick is used, wherever it lies.
    npc.EscapeTargetTransform = away != nullptr ? away : candidate;
    return true;
}

void NpcInputManager::ManageEscape(float deltaTime) {
    for (const auto& element : escapeNpcElementList_) {
        NpcElement& npc = *element;
        npc.EscapeSearchTimer += deltaTime;
        // The timer restarts only when a chaser was near enough to cause a new choice. Until then
        // it stays past the interval, so the check runs on each update.
        if (npc.EscapeSearchTimer > npc.EscapeSearchInterval && UpdateEscapeTarget(npc)) {
            npc.EscapeSearchTimer = 0;
            if (npc.EscapeEntity())
                npc.EscapeSearchInterval =
                    RoundRandom::Range(npc.EscapeEntity()->MinResearchTime, npc.EscapeEntity()->MaxResearchTime);
        }
        // Runs whether or not a search took place, so the direction follows the NPC's changing
        // position.
        EscapeMove(npc);
    }
}

void NpcInputManager::EscapeMove(NpcElement& npc) {
    // An empty target is replaced at once instead of waiting for the search, which does nothing
    // while no chaser is near.
    if (!npc.EscapeTargetTransform) npc.EscapeTargetTransform = GetNearestItem(npc);
    const Transform* target = npc.EscapeTargetTransform.Get();
    if (target == nullptr) return;  // no item on the course: the last direction stays
    Steer(npc, FlatDirection(PositionOf(npc), target->Position()));
}

// ---- Catching -----------------------------------------------------------------------------

void NpcInputManager::ChangeToChaseById(bool isPlayer, int id) {
    // The player has no NPC element, so it is found by its flag and the id is ignored.
    if (isPlayer) {
        const auto entry = std::find_if(escaperTransformList_.begin(), escaperTransformList_.end(),
                                        [](const Ref<CharacterTransform>& t) { return t && t->IsPlayer; });
        if (entry == escaperTransformList_.end()) return;
        // Fetched before the erase, which makes `entry` invalid.
        const CharacterTransform* caught = entry->Get();
        escaperTransformList_.erase(entry);
        // Must follow the erase, or the new search could choose the caught character again.
        RetargetChasersOf(caught);
        return;
    }
    const auto element = std::find_if(escapeNpcElementList_.begin(), escapeNpcElementList_.end(),
                                      [id](const std::shared_ptr<NpcElement>& e) { return e->CharacterId() == id; });
    if (element == escapeNpcElementList_.end()) return;
    const CharacterTransform* own = (*element)->MyTransform();
    const auto entry = std::find_if(escaperTransformList_.begin(), escaperTransformList_.end(),
                                    [own](const Ref<CharacterTransform>& t) { return t.Get() == own; });
    // Both entries are found before either is erased, so a failed look-up leaves the two lists in
    // step.
    if (entry == escaperTransformList_.end()) return;
    escapeNpcElementList_.erase(element);
    escaperTransformList_.erase(entry);
    RetargetChasersOf(own);
}

void NpcInputManager::RetargetChasersOf(const CharacterTransform* caught) {
    // Chasers after someone else keep their target and interval.
    for (const auto& chaser : chaseNpcElementList_)
        if (chaser->ChaseTargetTransform.Get() == caught) SetChaseTransform(*chaser);
}

void NpcInputManager::CheckNearestChaserTransform(CharacterTransform& character) {
    // Cleared first, so the mark ends empty when no chaser qualifies. ChaseMove reads it to choose
    // between running straight and copying.
    character.NearestCharaTransform = nullptr;
    const NpcInputManager* npcs = I();
    if (npcs == nullptr) return;
    const NpcElement* nearest = nullptr;
    float nearestDistance = 0;
    const Vector3 here = character.Transform->Position();
    for (const auto& element : npcs->ChaserNpcElementList()) {
        const CharacterTransform* chaser = element->MyTransform();
        if (chaser == nullptr) continue;
        const float distance = (chaser->Transform->Position() - here).SqrMagnitude();
        if (nearest != nullptr && distance >= nearestDistance) continue;
        nearest = element.get();
        nearestDistance = distance;
    }
    // The nearest chaser is marked only if it is after this very character. If one 2 units away
    // follows somebody else and one 4 units away follows this character, the mark stays empty; the
    // farther one does not move up.
    if (nearest != nullptr && nearest->ChaseTargetTransform.Get() == &character)
        character.NearestCharaTransform = nearest->MyTransform();
}

}  // namespace quill
