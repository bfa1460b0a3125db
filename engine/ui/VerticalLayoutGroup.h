#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup final : public Behaviour<VerticalLayoutGroup, LinearLayoutGroup> {
 public:
  void Arrange(Rect own) override { ArrangeLine(own, true); }
};

}  // namespace engine
