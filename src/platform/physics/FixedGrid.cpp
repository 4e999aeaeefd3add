#include "platform/physics/FixedGrid.h"

#include <algorithm>
#include <cmath>

namespace quill {

void FixedGrid::ForgetQueries() {
    for (Record& record : records_) record.seen = 0;
    query_ = 1;
}

// ---- Upkeep ---------------------------------------------------------------------------------

void FixedGrid::Add(btDbvtProxy* proxy) {
    Record& record = RecordOf(proxy);
    if (record.proxy != nullptr) Unplace(record);
    record.proxy = proxy;
    Place(record);
}

void FixedGrid::Remove(btDbvtProxy* proxy) {
    if (static_cast<size_t>(proxy->m_uniqueId) >= records_.size()) return;
    Record& record = records_[proxy->m_uniqueId];
    if (record.proxy == nullptr) return;
    Unplace(record);
    record = Record{};
    record.left = true;
}

void FixedGrid::Clear() {
    records_.clear();
    cells_.clear();
    big_.clear();
    bounds_ = Range{0, 0, -1, -1};
    usable_ = true;
    ++shape_;
}

void FixedGrid::Place(Record& record) {
    const int id = record.proxy->m_uniqueId;
    const btDbvtVolume& volume = record.proxy->leaf->volume;
    Range range;
    record.big = record.left || !CellRange(volume.Mins(), volume.Maxs(), range) ||
                 int64_t(range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1) > kMaxLeafCells;
    if (record.big) {
        big_.push_back(id);
        return;
    }
    record.x0 = range.x0;
    record.z0 = range.z0;
    record.x1 = range.x1;
    record.z1 = range.z1;
    if (!usable_) return;
    if (range.x0 < bounds_.x0 || range.z0 < bounds_.z0 || range.x1 > bounds_.x1 || range.z1 > bounds_.z1 ||
        bounds_.x0 > bounds_.x1) {
        Rebuild(range);                                       // places this one too
        return;
    }
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) Cell(x, z).push_back(id);
}

void FixedGrid::Unplace(Record& record) {
    const int id = record.proxy->m_uniqueId;
    if (record.big) {
        const auto at = std::find(big_.begin(), big_.end(), id);
        *at = big_.back();                                    // the list's order does not matter
        big_.pop_back();
        return;
    }
    if (!usable_) return;
    for (int z = record.z0; z <= record.z1; ++z)
        for (int x = record.x0; x <= record.x1; ++x) {
            std::vector<int>& cell = Cell(x, z);
            const auto at = std::find(cell.begin(), cell.end(), id);
            *at = cell.back();                                // a cell's order does not matter
            cell.pop_back();
        }
}

// Grows the grid to cover `cover` too (with room around it), placing again every proxy in it.
// A grid that would be too large is given up: the tree walks answer every query then.
void FixedGrid::Rebuild(const Range& cover) {
    Range grown = cover;
    if (bounds_.x0 <= bounds_.x1) {
        grown.x0 = std::min(grown.x0, bounds_.x0);
        grown.z0 = std::min(grown.z0, bounds_.z0);
        grown.x1 = std::max(grown.x1, bounds_.x1);
        grown.z1 = std::max(grown.z1, bounds_.z1);
    }
    constexpr int kRoom = 8;
    grown.x0 -= kRoom;
    grown.z0 -= kRoom;
    grown.x1 += kRoom;
    grown.z1 += kRoom;
    const int64_t count = int64_t(grown.x1 - grown.x0 + 1) * (grown.z1 - grown.z0 + 1);
    if (count > kMaxCells) {
        usable_ = false;
        cells_.clear();
        return;
    }
    bounds_ = grown;
    cells_.assign(static_cast<size_t>(count), {});
    for (size_t id = 0; id < records_.size(); ++id) {
        const Record& record = records_[id];
        if (record.proxy == nullptr || record.big || record.x0 > record.x1) continue;
        for (int z = record.z0; z <= record.z1; ++z)
            for (int x = record.x0; x <= record.x1; ++x) Cell(x, z).push_back(static_cast<int>(id));
    }
}

// ---- Order ----------------------------------------------------------------------------------

// A leaf's place in the walk's order: the turns from the root down, one bit a level (child 1,
// which the walk takes first, is 0), the root's turn highest. Of two leaves, the one whose key
// is smaller comes first (neither path is the start of the other). False past 64 levels.
uint64_t FixedGrid::KeyOf(const btDbvtNode* leaf, bool& ok) {
    uint64_t bits = 0;
    int depth = 0;
    for (const btDbvtNode* node = leaf; node->parent != nullptr; node = node->parent) {
        if (depth == 64) {
            ok = false;
            return 0;
        }
        if (node->parent->childs[0] == node) bits |= uint64_t(1) << depth;
        ++depth;
    }
    return depth == 0 ? 0 : bits << (64 - depth);
}

bool FixedGrid::Order(std::vector<const btDbvtNode*>& leaves) {
    sorting_.clear();
    for (const btDbvtNode* leaf : leaves) {
        Record& record = RecordOf(static_cast<const btDbvtProxy*>(leaf->data));
        if (record.keyShape != shape_) {
            bool ok = true;
            record.key = KeyOf(leaf, ok);
            if (!ok) return false;
            record.keyShape = shape_;
        }
        sorting_.emplace_back(record.key, leaf);
    }
    // Insertion sort: a query finds two or three leaves (keys are unique).
    for (size_t i = 1; i < sorting_.size(); ++i)
        for (size_t j = i; j > 0 && sorting_[j].first < sorting_[j - 1].first; --j) std::swap(sorting_[j], sorting_[j - 1]);
    for (size_t i = 0; i < leaves.size(); ++i) leaves[i] = sorting_[i].second;
    return true;
}

}  // namespace quill
