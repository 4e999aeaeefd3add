#pragma once
// EntityObserver: holds one player record (the player row, the analytics row). Reading or
// replacing the record marks it as touched; the save of a single record writes always.

#include <utility>

#include "storage/ICacheAccessObservable.h"

namespace quill {

template <class T>
class EntityObserver : public ICacheAccessObservable {
public:
    EntityObserver() = default;
    explicit EntityObserver(T value) : value_(std::move(value)) {}

    // The record, for reading or changing in place; marks the observer.
    T& Value() {
        accessed_ = true;
        return value_;
    }
    // Replaces the record; marks the observer.
    void SetValue(T value) {
        accessed_ = true;
        value_ = std::move(value);
    }
    // The record without marking (what a save writes).
    const T& Peek() const { return value_; }

    bool AccessedAfterSave() const override { return accessed_; }
    void SetAccessedAfterSave(bool accessed) override { accessed_ = accessed; }
    void ResetAccess() override { accessed_ = false; }

private:
    bool accessed_ = false;
    T value_{};
};

}  // namespace quill
