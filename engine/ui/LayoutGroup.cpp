/*
 * Works out a target rectangle for each child of a group and writes it into the child's
 * RectTransform. Both arrangements gather Children, take the padding off with Inner, share out the
 * spare room by the alignment factors and finish with Put. With y up, lines are counted downwards
 * from the inner top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  const GameObject& self = gameObject();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    const GameObject& child = self.Child(i);
    if (!child.IsAlive() || !child.activeSelf()) continue;
    if (auto* rt = child.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Rect LayoutGroup::Inner(Rect own) const {
  // Padding larger than the group leaves a size of zero, never a negative one.
  return {own.x + padding.left, own.y + padding.bottom,
          std::max(0.0f, own.w - padding.left - padding.right),
          std::max(0.0f, own.h - padding.top - padding.bottom)};
}

void LayoutGroup::Put(RectTransform& child, Rect own, Rect target) {
  // With both anchors on the group's lower left corner, sizeDelta is the full size and the
  // position is the pivot's distance from that corner. For own.x 100, target x 120, width 40 and
  // pivot 0.5, it is 20 + 20 = 40.
  child.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  child.sizeDelta = {target.w, target.h};
  child.anchoredPosition = {target.x - own.x + target.w * child.pivot.x,
                            target.y - own.y + target.h * child.pivot.y};
}

void LinearLayoutGroup::ArrangeLine(Rect own, bool vertical) {
  const std::vector<RectTransform*> children = Children();
  // Leaving here also protects the unsigned size() - 1 below, which would wrap around for an empty
  // list.
  if (children.empty()) return;
  const Rect inner = Inner(own);
  const float innerTop = inner.y + inner.h;
  std::vector<Vec2> sizes;
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    // This placement only measures the child's present size; the final rectangle is set by Put
    // below.
    const Rect now = child->Place(own);
    Vec2 size{now.w, now.h};
    // Only the size across the line is stretched. A flag for the direction along the line has no
    // effect.
    if (controlChildWidth && vertical) size.x = inner.w;
    if (controlChildHeight && !vertical) size.y = inner.h;
    total += vertical ? size.y : size.x;
    sizes.push_back(size);
  }
  const float hf = HorizontalFactor(childAlignment);
  const float vf = VerticalFactor(childAlignment);
  // The spare room goes before the first child by the factor: inner height 300, three children of
  // 50 and spacing 10 use 170, so a factor of 0.5 starts 65 below the top. When the children do
  // not fit, this is negative and the line starts outside the inner area.
  float along = vertical ? (inner.h - total) * vf : (inner.w - total) * hf;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    Rect target{};
    if (vertical) {
      target = {inner.x + (inner.w - s.x) * hf, innerTop - along - s.y, s.x, s.y};
      along += s.y + spacing;
    } else {
      target = {inner.x + along, innerTop - (inner.h - s.y) * vf - s.y, s.x, s.y};
      along += s.x + spacing;
    }
    Put(*children[i], own, target);
  }
}

void GridLayoutGroup::Arrange(Rect own) {
  const std::vector<RectTransform*> children = Children();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Rect inner = Inner(own);
  // At least one row or column, since the count is a divisor below.
  const int count = std::max(1, constraintCount);
  int cols = 1;
  int rows = 1;
  switch (constraint) {
    case Constraint::kFlexible:
      // A row of k cells has only k - 1 gaps, so one spacing is added to the width before
      // dividing: (320 + 10) / (100 + 10) gives 3. The small term keeps rounding from losing a
      // column that just fits.
      cols = std::max(1, static_cast<int>(
                             std::floor((inner.w + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
      // Rounds up, so 7 children in 3 columns need 3 rows.
      rows = (n + cols - 1) / cols;
      break;
    case Constraint::kFixedColumnCount:
      cols = count;
      rows = (n + cols - 1) / cols;
      break;
    case Constraint::kFixedRowCount:
      rows = count;
      cols = (n + rows - 1) / rows;
      break;
  }
  // A flexible grid filled by columns takes its row count from the height, replacing the counts
  // found above; fixed counts are kept.
  if (startAxis == Axis::kVertical && constraint == Constraint::kFlexible) {
    rows = std::max(
        1, static_cast<int>(std::floor((inner.h + spacing.y) / (cellSize.y + spacing.y) + 1e-4f)));
    cols = (n + rows - 1) / rows;
  }
  // Along the start axis the block counts only cells in use, so 2 children in a row with room for
  // 5 are aligned as a block of 2.
  const int usedCols = startAxis == Axis::kHorizontal ? std::min(cols, n) : cols;
  const int usedRows = startAxis == Axis::kVertical ? std::min(rows, n) : rows;
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  const float left = inner.x + (inner.w - blockW) * HorizontalFactor(childAlignment);
  const float top = inner.y + inner.h - (inner.h - blockH) * VerticalFactor(childAlignment);
  for (int i = 0; i < n; ++i) {
    // Child 5 goes to column 2, row 1 when rows of 3 are filled, and to column 1, row 2 when
    // columns of 3 are filled.
    const int c = startAxis == Axis::kHorizontal ? i % cols : i / rows;
    const int r = startAxis == Axis::kHorizontal ? i / cols : i % rows;
    const Rect target{left + c * (cellSize.x + spacing.x),
                      top - r * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y};
    Put(*children[static_cast<std::size_t>(i)], own, target);
  }
}

}  // namespace engine
