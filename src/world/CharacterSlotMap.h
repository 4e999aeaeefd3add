#pragma once
// CharacterSlotMap: the spawner's characters of one side with their NPC ids, in slot order.
// It keeps the order of a hash map with a free list: entries are visited in the order of
// their slots; removing an entry frees its slot, and the next entry added takes the slot freed
// last (else a new slot at the end). So an NPC made again after the first one was removed
// stands first again when ids are handed out.

#include <optional>
#include <vector>

#include "platform/core/Ref.h"

namespace quill {

class CharacterPresenter;

class CharacterSlotMap {
public:
    struct Entry {
        Ref<CharacterPresenter> character;
        int npcId = 0;
    };

    void Add(CharacterPresenter* character, int npcId);
    // Takes out the first entry and returns it; nothing when the map is empty.
    std::optional<Entry> RemoveFirst();
    std::optional<Entry> First() const;
    // The entries in slot order.
    std::vector<Entry> Entries() const;
    int Count() const;
    bool Empty() const { return Count() == 0; }

private:
    std::vector<std::optional<Entry>> slots_;
    std::vector<size_t> freeSlots_;                 // the last one freed is at the back
};

}  // namespace quill
