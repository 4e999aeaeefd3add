#pragma once
// GridLayoutGroup: places the active children (those with a RectTransform) of its object in
// a grid of equal cells, row by row from the upper left, before each layout. Each child gets
// the cell size and is anchored at the parent's upper-left corner. The block of cells sits in
// the padded rectangle as ChildAlignment says. Constraint: Flexible fits as many columns as
// the width allows; FixedColumnCount / FixedRowCount fix one count.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/LayoutInputs.h"
#include "platform/ui/UiTypes.h"

namespace quill {

class RectTransform;

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup final : public Component {
    QUILL_COMPONENT(GridLayoutGroup)
public:
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; LayoutInputs::Changed(); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; LayoutInputs::Changed(); }
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; LayoutInputs::Changed(); }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; LayoutInputs::Changed(); }
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint, int count = 1);
    int ConstraintCount() const { return constraintCount_; }

    // Positions the children inside a parent rectangle of `size` (UiSystem calls it).
    void Arrange(Vector2 size) const;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 1;
    mutable std::vector<RectTransform*> cells_;  // Arrange's buffer, kept from frame to frame
};

}  // namespace quill
