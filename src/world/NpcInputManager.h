#pragma once
// NpcInputManager: the NPCs of the round and who counts as a chaser or an escaper for
// targeting. This is the part the round calls: the lists, built once the characters exist, and
// taking a caught escaper out of targeting. Steering the NPCs every frame (chase and escape
// targets, imitation) joins this class with NPC control.

#include <memory>
#include <vector>

#include "app/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class NpcElement;
class CharacterTransform;

class NpcInputManager : public SceneSingleton<NpcInputManager> {
    QUILL_COMPONENT(NpcInputManager)
public:
    // Builds the lists from the characters tagged "NpcChase", "NpcEscape" and "Player";
    // completes in the frame it starts.
    Routine Init();
    // The escaper `id` (or the player) was caught: it leaves targeting, and the chasers that
    // were after it lose their target.
    void ChangeToChaseById(bool isPlayer, int id);
    // A chaser added at half time.
    void AddChaserOnHalfTime(std::shared_ptr<NpcElement> element);

    const std::vector<std::shared_ptr<NpcElement>>& ChaserNpcElementList() const { return _chaseNpcElementList; }
    const std::vector<std::shared_ptr<NpcElement>>& EscapeNpcElementList() const { return _escapeNpcElementList; }
    const std::vector<Ref<CharacterTransform>>& ChaserTransformList() const { return _chaserTransformList; }
    const std::vector<Ref<CharacterTransform>>& EscaperTransformList() const { return _escaperTransformList; }

private:
    void DropTarget(const CharacterTransform* caught);

    std::vector<std::shared_ptr<NpcElement>> _chaseNpcElementList;
    std::vector<std::shared_ptr<NpcElement>> _escapeNpcElementList;
    std::vector<Ref<CharacterTransform>> _chaserTransformList;
    std::vector<Ref<CharacterTransform>> _escaperTransformList;
};

}  // namespace quill
