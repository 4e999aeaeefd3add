#pragma once
// UiEvent: the listener list of a control (a button's click, a toggle's or slider's change, an
// input field's end of edit). Listeners run in the order they were added; a listener added or
// removed while the event runs takes effect from the next invocation.
//
//   AddListener(fn) -> id    RemoveListener(id)    RemoveAllListeners()    Invoke(args...)
//
// Copying a control (Instantiate) copies its listeners, as a template's wiring is copied.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quill {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    uint64_t AddListener(Listener listener) {
        const uint64_t id = nextId_++;
        if (listener) listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;  // listeners may change the list
        for (const Entry& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    uint64_t nextId_ = 1;
};

}  // namespace quill
