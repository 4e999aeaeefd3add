#pragma once
// The one rule by which the skin and gimmick services record something newly owned: when a
// record with the same content already exists, nothing; else a record with the list's next free
// index as its Id is added, and the list is saved.

#include <algorithm>
#include <cstdint>

#include "storage/EntityCollectionObserver.h"

namespace quill {

// Whether a record has `key` in its `field` (looking does not mark the list).
template <class T>
bool HasOwnedRecord(const EntityCollectionObserver<T>& list, int32_t T::*field, int32_t key) {
    const auto& live = list.ReusableCache();
    return std::any_of(live.begin(), live.end(), [&](const T& record) { return record.*field == key; });
}

// Adds a record with Id = CreateIndex() and `key` in `field`, then calls `save` to write the list;
// nothing when a record already has that key. True when it added one.
template <class T, class Save>
bool AddOwnedRecord(EntityCollectionObserver<T>& list, int32_t T::*field, int32_t key, Save save) {
    if (HasOwnedRecord(list, field, key)) return false;
    T record;
    record.Id = list.CreateIndex();
    record.*field = key;
    list.Add(record);
    save();
    return true;
}

}  // namespace quill
