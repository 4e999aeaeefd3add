#pragma once
// Two sequence operations the screens and services share: a random element, and fixed-size
// chunks (the skin screen cuts its lists into rows of 6).

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>

#include "platform/core/Random.h"

namespace quill::LinqExt {

// A uniformly drawn element (engine random generator), or nothing for an empty sequence. The
// sequence is walked for the count and again for the pick, so a filtering view must have no
// side effects.
template <std::ranges::forward_range Range>
auto RandomAt(Range&& ie) -> std::optional<std::ranges::range_value_t<Range>> {
    const auto count = std::ranges::distance(ie);
    if (count == 0) return std::nullopt;
    const int index = Random::Range(0, static_cast<int>(count));
    return *std::ranges::next(std::ranges::begin(ie), index);
}

// The chunks of a contiguous list: views of Size elements each, the last one holding the
// remainder; none for an empty list. Lazy: each chunk is made when the walk reaches it.
template <typename T>
class ChunkView : public std::ranges::view_interface<ChunkView<T>> {
public:
    class Iterator {
    public:
        using value_type = std::span<T>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::span<T> rest, size_t size) : rest_(rest), size_(size) {}

        std::span<T> operator*() const { return rest_.first(std::min(size_, rest_.size())); }
        Iterator& operator++() {
            rest_ = rest_.subspan(std::min(size_, rest_.size()));
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return rest_.empty(); }

    private:
        std::span<T> rest_;
        size_t size_ = 1;
    };

    ChunkView(std::span<T> list, size_t size) : list_(list), size_(size) {}
    Iterator begin() const { return Iterator(list_, size_); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::span<T> list_;
    size_t size_;
};

// Chunks of Size elements; Size must be at least 1 (std::invalid_argument otherwise, since a
// chunk of nothing would never move on).
template <typename Container>
auto Chunks(Container& List, int Size) {
    if (Size < 1) throw std::invalid_argument("Chunks needs a size of at least 1");
    using Element = std::remove_reference_t<decltype(*std::ranges::data(List))>;
    return ChunkView<Element>(std::span<Element>(std::ranges::data(List), std::ranges::size(List)),
                              static_cast<size_t>(Size));
}

}  // namespace quill::LinqExt
