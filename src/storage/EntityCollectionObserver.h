#pragma once
// EntityCollectionObserver: holds a list of player records (owned skins, unlocked gimmicks).
//
// Touching the list - Value(), the indexer, enumeration, every change - marks it, and a list save
// writes only a marked list. Count, Contains, IndexOf and CopyTo only look and do not mark.
// Records can be deleted logically: they leave the visible list (ReusableCache) for DeletedCache
// but are still written back by the next save (AllCache holds both).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "storage/ICacheAccessObservable.h"
#include "storage/StorageLog.h"

namespace quill {

template <class T>
class EntityCollectionObserver : public ICacheAccessObservable {
public:
    using Predicate = std::function<bool(const T&)>;
    using iterator = typename std::vector<T>::iterator;

    // ---- access that marks ---------------------------------------------------------------
    std::vector<T>& Value() {
        accessed_ = true;
        return reusableCache_;
    }
    T& operator[](size_t index) { return Value().at(index); }
    iterator begin() { return Value().begin(); }
    iterator end() { return reusableCache_.end(); }

    // ---- looking without marking ---------------------------------------------------------
    size_t Count() const { return reusableCache_.size(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        const auto it = std::find(reusableCache_.begin(), reusableCache_.end(), item);
        return it == reusableCache_.end() ? -1 : static_cast<int>(it - reusableCache_.begin());
    }
    void CopyTo(T* array, size_t arrayIndex) const {
        std::copy(reusableCache_.begin(), reusableCache_.end(), array + arrayIndex);
    }
    bool IsReadOnly() const { return false; }

    // ---- changes (all mark) --------------------------------------------------------------
    // Appends a record and counts it in CurrentMaxIndex.
    void Add(T item) {
        Value().push_back(std::move(item));
        ++currentMaxIndex_;
    }
    void Insert(size_t index, T item) {
        std::vector<T>& list = Value();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                    std::move(item));
    }
    bool Remove(const T& item) {
        std::vector<T>& list = Value();
        const auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    void RemoveAt(size_t index) {
        std::vector<T>& list = Value();
        if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    size_t RemoveAll(const Predicate& condition) { return std::erase_if(Value(), condition); }
    void Clear() { Value().clear(); }

    // ---- indices -------------------------------------------------------------------------
    int CurrentMaxIndex() const { return currentMaxIndex_; }
    void SetCurrentMaxIndex(int index) { currentMaxIndex_ = index; }
    // The id for a new record: one above the highest known (CurrentMaxIndex is unchanged).
    int CreateIndex() const { return currentMaxIndex_ + 1; }

    // ---- caches --------------------------------------------------------------------------
    const std::vector<T>& ReusableCache() const { return reusableCache_; }
    const std::vector<T>& DeletedCache() const { return deletedCache_; }
    // The live records followed by the logically deleted ones: what a save writes.
    std::vector<T> AllCache() const {
        std::vector<T> all = reusableCache_;
        all.insert(all.end(), deletedCache_.begin(), deletedCache_.end());
        return all;
    }
    void SetCache(const std::vector<T>& list) { reusableCache_ = list; }

    // ---- logical deletion ----------------------------------------------------------------
    void Delete(const Predicate& condition) {
        for (T& item : Value()) {
            if (condition(item)) item.SetLogicallyDeleted(true);
        }
        UpdateUsableCache();
    }
    void DeleteFirstElement() {
        for (T& item : Value()) {
            if (item.LogicallyDeleted()) continue;
            item.SetLogicallyDeleted(true);
            break;
        }
        UpdateUsableCache();
    }
    // Moves every logically deleted record from the live list to the end of DeletedCache.
    void UpdateUsableCache() {
        const auto firstDeleted = std::stable_partition(
            reusableCache_.begin(), reusableCache_.end(),
            [](const T& item) { return !item.LogicallyDeleted(); });
        deletedCache_.insert(deletedCache_.end(), std::make_move_iterator(firstDeleted),
                             std::make_move_iterator(reusableCache_.end()));
        reusableCache_.erase(firstDeleted, reusableCache_.end());
    }

    // ---- search --------------------------------------------------------------------------
    // The first live record matching the condition, or nullptr. The pointer is valid until the
    // list changes.
    T* GetElement(const Predicate& condition) {
        std::vector<T>& list = Value();
        const auto it = std::find_if(list.begin(), list.end(), condition);
        return it == list.end() ? nullptr : &*it;
    }
    // Puts newElement where GetElement finds the condition; logs an error when nothing matches.
    bool Replace(const Predicate& condition, T newElement) {
        T* found = GetElement(condition);
        if (!found) {
            LogStorageError(std::string("指定した要素はありません") + T::ClassName);
            return false;
        }
        *found = std::move(newElement);
        return true;
    }

    bool AccessedAfterSave() const override { return accessed_; }
    void SetAccessedAfterSave(bool accessed) override { accessed_ = accessed; }
    void ResetAccess() override { accessed_ = false; }

private:
    int currentMaxIndex_ = 0;
    std::vector<T> reusableCache_;
    std::vector<T> deletedCache_;
    bool accessed_ = false;
};

}  // namespace quill
