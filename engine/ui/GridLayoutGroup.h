#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filling rows from the upper left (or columns, with a
// vertical start axis); the block of cells sits in the group by the child alignment.
class GridLayoutGroup final : public Behaviour<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };
  enum class Axis { kHorizontal, kVertical };
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{};
  Constraint constraint = Constraint::kFlexible;
  int constraintCount = 2;
  Axis startAxis = Axis::kHorizontal;

  void Arrange(Rect own) override;
};

}  // namespace engine
