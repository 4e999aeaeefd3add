#pragma once
// FixedGrid: a grid over the leaves of a dbvt broadphase's fixed tree (the proxies that have not
// moved lately: the static course, and whatever has stood still), on the ground plane (x, z),
// 2 m cells. It answers "which fixed leaves could touch this box" by looking at the few cells
// the box covers instead of walking the tree from its root, and hands them out in the order the
// tree's own walk would reach them (a node's child 1 and its subtree before child 0), so that
// between equal results the same one wins.
//
//   upkeep     Add a proxy when it goes into the fixed tree, Remove it before it leaves;
//              Reshaped whenever the tree's shape may have changed (its order is read anew)
//   queries    Collect(lo, hi, passes, out): the fixed leaves in the cells of the box that pass
//              `passes`, in the tree's order; false when the grid cannot answer (the box covers
//              too many cells, a number is not finite, the course is too large), and the caller
//              walks the tree instead
//
// Leaves that cover many cells (a ground plane) are kept on a list of their own that every
// query looks at, and so are the proxies that have left the fixed tree before (a character that
// stood still for a while): they come and go, and a short list is cheaper to keep than cells.
// The grid holds no tree node: it reads each proxy's leaf when asked.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace quill {

class FixedGrid {
public:
    void Add(btDbvtProxy* proxy);                             // the proxy is now in the fixed tree
    void Remove(btDbvtProxy* proxy);                          // the proxy leaves the fixed tree
    void Reshaped() { ++shape_; }                             // the fixed tree may have changed shape
    void Clear();

    // The fixed leaves whose cells the box from `lo` to `hi` covers and that pass `passes`, in
    // the order the fixed tree's walk reaches them, into `out`. A leaf that passes must touch
    // the box. False when the grid cannot answer.
    template <class Passes>
    bool Collect(const btVector3& lo, const btVector3& hi, const Passes& passes, std::vector<const btDbvtNode*>& out);

private:
    static constexpr float kCell = 2.0f;                      // metres (a power of two)
    static constexpr int kMaxQueryCells = 16;                 // more, and the tree walk is cheaper
    static constexpr int kMaxLeafCells = 64;                  // more, and the leaf goes on the big list
    static constexpr int64_t kMaxCells = 1 << 20;             // the largest grid kept (2 km x 2 km)
    static constexpr float kLargestCoordinate = 1e6f;         // beyond it, cells are not counted

    struct Record {                                           // one proxy's place in the grid
        btDbvtProxy* proxy = nullptr;                         // null: not in the grid
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;                 // its cells (none while big)
        bool big = false;                                     // on the list every query reads
        bool left = false;                                    // has left the fixed tree before
        uint32_t seen = 0;                                    // the query that last looked at it
        uint64_t keyShape = 0;                                // the tree shape its key was read in
        uint64_t key = 0;                                     // its place in the tree's order
    };
    struct Range {
        int x0, z0, x1, z1;
    };

    static int CellOf(float v);
    static bool CellRange(const btVector3& lo, const btVector3& hi, Range& range);
    Record& RecordOf(const btDbvtProxy* proxy);
    void Place(Record& record);
    void Unplace(Record& record);
    void Rebuild(const Range& cover);
    std::vector<int>& Cell(int x, int z);
    bool Order(std::vector<const btDbvtNode*>& leaves);
    uint64_t KeyOf(const btDbvtNode* leaf, bool& ok);
    uint32_t NextQuery();
    void ForgetQueries();

    std::vector<Record> records_;                             // by the proxy's unique id
    std::vector<std::vector<int>> cells_;                     // proxy ids, row by row
    Range bounds_{0, 0, -1, -1};                              // the cells the grid has
    std::vector<int> big_;
    bool usable_ = true;
    uint32_t query_ = 0;
    uint64_t shape_ = 1;
    std::vector<std::pair<uint64_t, const btDbvtNode*>> sorting_;
};

// ---- Inline ---------------------------------------------------------------------------------

// floor(v / cell) for |v| <= kLargestCoordinate, without a call: the cell size is a power of
// two, so the product is the quotient exactly.
inline int FixedGrid::CellOf(float v) {
    constexpr float kInverse = 1 / kCell;
    const float c = v * kInverse;
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i) ? 1 : 0);
}

// The cells a box covers; false for a box with a coordinate that is not finite or too large.
// Cells are counted by floor, which keeps order: two boxes that touch share a cell.
inline bool FixedGrid::CellRange(const btVector3& lo, const btVector3& hi, Range& range) {
    const bool small = std::fabs(lo.x()) <= kLargestCoordinate && std::fabs(lo.z()) <= kLargestCoordinate &&
                       std::fabs(hi.x()) <= kLargestCoordinate && std::fabs(hi.z()) <= kLargestCoordinate;
    if (!small) return false;                                 // also for a NaN
    range.x0 = CellOf(lo.x());
    range.z0 = CellOf(lo.z());
    range.x1 = CellOf(hi.x());
    range.z1 = CellOf(hi.z());
    return range.x0 <= range.x1 && range.z0 <= range.z1;
}

inline FixedGrid::Record& FixedGrid::RecordOf(const btDbvtProxy* proxy) {
    const auto id = static_cast<size_t>(proxy->m_uniqueId);
    if (id >= records_.size()) records_.resize(std::max(id + 1, records_.size() * 2));
    return records_[id];
}

inline std::vector<int>& FixedGrid::Cell(int x, int z) {
    const int64_t width = bounds_.x1 - bounds_.x0 + 1;
    return cells_[static_cast<size_t>((z - bounds_.z0) * width + (x - bounds_.x0))];
}

inline uint32_t FixedGrid::NextQuery() {
    if (++query_ == 0) ForgetQueries();                       // wrapped
    return query_;
}

// ---- Template -------------------------------------------------------------------------------

template <class Passes>
bool FixedGrid::Collect(const btVector3& lo, const btVector3& hi, const Passes& passes,
                        std::vector<const btDbvtNode*>& out) {
    out.clear();
    if (!usable_) return false;
    Range range;
    if (!CellRange(lo, hi, range)) return false;
    if (int64_t(range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1) > kMaxQueryCells) return false;
    const uint32_t query = NextQuery();
    const auto look = [&](int id) {
        Record& record = records_[id];
        if (record.seen == query) return;
        record.seen = query;
        if (passes(*record.proxy->leaf)) out.push_back(record.proxy->leaf);
    };
    for (int id : big_) look(id);
    for (int z = std::max(range.z0, bounds_.z0); z <= std::min(range.z1, bounds_.z1); ++z)
        for (int x = std::max(range.x0, bounds_.x0); x <= std::min(range.x1, bounds_.x1); ++x)
            for (int id : Cell(x, z)) look(id);
    return out.size() < 2 || Order(out);
}

}  // namespace quill
