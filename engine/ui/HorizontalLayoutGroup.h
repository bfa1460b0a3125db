#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup final : public Behaviour<HorizontalLayoutGroup, LinearLayoutGroup> {
 public:
  void Arrange(Rect own) override { ArrangeLine(own, false); }
};

}  // namespace engine
