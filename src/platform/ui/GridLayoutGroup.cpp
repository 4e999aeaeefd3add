/*
 * Lays out active children as a grid in one pass: collect the cells, settle the column count,
 * derive the rows, align the whole block, then write each child's rectangle. Child order decides
 * the cell, and inactive children leave no gap.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace quill {

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    constraint_ = constraint;
    constraintCount_ = std::max(1, count);
    LayoutInputs::Changed();
}

void GridLayoutGroup::Arrange(Vector2 size) const {
    std::vector<RectTransform*>& cells = cells_;  // kept from frame to frame
    cells.clear();
    for (const auto& child : Owner()->Children())
        if (child->ActiveSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
    if (cells.empty()) return;
    const int count = static_cast<int>(cells.size());

    const float innerWidth = size.x - padding_.left - padding_.right;
    int columns = 1;
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            columns = constraintCount_;
            break;
        case GridConstraint::FixedRowCount:
            // Rounds up so that no cell is left over: 7 cells in 3 rows need 3 columns.
            columns = (count + constraintCount_ - 1) / constraintCount_;
            break;
        case GridConstraint::Flexible: {
            const float step = cellSize_.x + spacing_.x;
            // The last column has no gap after it, hence the added spacing: width 320 with cells
            // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from
            // losing a column that fits exactly.
            columns = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing_.x + 0.001f) / step)) : count;
            break;
        }
    }
    // At least one column avoids dividing by zero below; the early return for no cells keeps this
    // range valid.
    columns = std::clamp(columns, 1, count);
    const int rows = (count + columns - 1) / columns;

    const Vector2 block{columns * cellSize_.x + (columns - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y};
    const float innerHeight = size.y - padding_.top - padding_.bottom;
    const Vector2 align = AnchorPoint(alignment_);
    // Offsets of the block from the padded rectangle's upper-left corner (x right, y down).
    const float startX = padding_.left + (innerWidth - block.x) * align.x;
    // Flips align.y, since this offset is measured downwards from the top.
    const float startY = padding_.top + (innerHeight - block.y) * (1 - align.y);

    for (int i = 0; i < count; ++i) {
        RectTransform* cell = cells[static_cast<size_t>(i)];
        const int column = i % columns;
        const int row = i / columns;
        const float left = startX + column * (cellSize_.x + spacing_.x);
        const float top = startY + row * (cellSize_.y + spacing_.y);
        cell->SetAnchors({0, 1}, {0, 1});
        cell->SetSizeDelta(cellSize_);
        const Vector2 pivot = cell->Pivot();
        // Places the pivot, not the corner, with y negated because anchored positions grow
        // upwards: a 100 x 100 cell at the corner with a centred pivot lands at (50, -50).
        cell->SetAnchoredPosition({left + pivot.x * cellSize_.x, -(top + (1 - pivot.y) * cellSize_.y)});
    }
}

}  // namespace quill
