/*
 * Keeps the entries in a vector of optional slots, with a stack of freed indexes beside it. Add
 * and RemoveFirst change the two together, which is what lets Count subtract one size from the
 * other.
 */
#include "world/CharacterSlotMap.h"

#include "round/CharacterPresenter.h"

namespace quill {

void CharacterSlotMap::Add(CharacterPresenter* character, int npcId) {
    Entry entry{character, npcId};
    if (freeSlots_.empty()) {
        slots_.emplace_back(std::move(entry));
        return;
    }
    // With A, B, C stored and A removed, D lands in slot 0 and the order becomes D, B, C.
    slots_[freeSlots_.back()] = std::move(entry);
    freeSlots_.pop_back();
}

std::optional<CharacterSlotMap::Entry> CharacterSlotMap::RemoveFirst() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        std::optional<Entry> removed = std::move(slots_[i]);
        slots_[i].reset();
        freeSlots_.push_back(i);
        return removed;
    }
    return std::nullopt;
}

std::optional<CharacterSlotMap::Entry> CharacterSlotMap::First() const {
    for (const auto& slot : slots_)
        if (slot) return slot;
    return std::nullopt;
}

std::vector<CharacterSlotMap::Entry> CharacterSlotMap::Entries() const {
    std::vector<Entry> out;
    for (const auto& slot : slots_)
        if (slot) out.push_back(*slot);
    return out;
}

int CharacterSlotMap::Count() const {
    return static_cast<int>(slots_.size() - freeSlots_.size());
}

}  // namespace quill
