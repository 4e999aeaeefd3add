#pragma once
// NpcInputManager: steers every NPC while the round plays — once per frame, only the
// direction; the NPC's states do the running, climbing and jumping.
//
//   chasers    run at the nearest visible escaper; near one that another chaser is closer
//              to, copy the escaper's own last move instead (the pack spreads around it).
//              Targets are picked again on a timer drawn from the chase record, when lost,
//              and when caught.
//   escapers   run from item to item; when the search timer is up and a chaser is within
//              the detection radius, switch to the nearest item on the far side from it.
//   lists      every character that counts as a chaser or an escaper for targeting (the
//              player included); a caught escaper leaves them.

#include <memory>
#include <vector>

#include "common/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class NpcElement;
class CharacterTransform;
class Transform;

class NpcInputManager : public SceneSingleton<NpcInputManager> {
    QUILL_COMPONENT(NpcInputManager)
public:
    // Probability bounds of GetNearestItem: the nearest, the second, else the third item.
    static constexpr float NearestItemChance = 0.4f;
    static constexpr float SecondItemChance = 0.7f;

    // Builds the lists from the characters tagged "NpcChase", "NpcEscape" and "Player", picks
    // the first targets and starts the per-frame steering; completes in the frame it starts.
    Routine Init();
    // A chaser added at half time.
    void AddChaserOnHalfTime(std::shared_ptr<NpcElement> element);
    // The escaper `id` (or the player) was caught: it leaves targeting, and the chasers that
    // were after it pick again at once.
    void ChangeToChaseById(bool isPlayer, int id);

    // ---- Steering (the per-frame update runs these; public for the round's tests) ----------
    void ManageChase(float deltaTime);
    void ManageEscape(float deltaTime);
    void SetChaseTransform(NpcElement& npc);
    bool UpdateEscapeTarget(NpcElement& npc);
    // A candidate item: 40 % the nearest, 30 % the second, else the third (the nearest when
    // that rank is missing); nothing without items.
    Transform* GetNearestItem(const NpcElement& npc) const;
    // The nearest escaper that is not invisible, or nothing.
    CharacterTransform* GetNearestEscaperTransform(const NpcElement& npc) const;
    // Sets `character`'s NearestCharaTransform: the nearest chaser NPC (first in list order on
    // a tie), kept only when it is chasing `character`; empty without NPC control.
    static void CheckNearestChaserTransform(CharacterTransform& character);

    const std::vector<std::shared_ptr<NpcElement>>& ChaserNpcElementList() const { return chaseNpcElementList_; }
    const std::vector<std::shared_ptr<NpcElement>>& EscapeNpcElementList() const { return escapeNpcElementList_; }
    const std::vector<Ref<CharacterTransform>>& ChaserTransformList() const { return chaserTransformList_; }
    const std::vector<Ref<CharacterTransform>>& EscaperTransformList() const { return escaperTransformList_; }

private:
    void InitTargets();
    void ChaseMove(NpcElement& npc);
    void EscapeMove(NpcElement& npc);
    void RetargetChasersOf(const CharacterTransform* caught);

    std::vector<std::shared_ptr<NpcElement>> chaseNpcElementList_;
    std::vector<std::shared_ptr<NpcElement>> escapeNpcElementList_;
    std::vector<Ref<CharacterTransform>> chaserTransformList_;
    std::vector<Ref<CharacterTransform>> escaperTransformList_;
};

}  // namespace quill
