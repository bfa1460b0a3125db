#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Alignment.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Places the shown children of its object (those with a RectTransform) before they are laid
// out, by setting their anchors, position and size; hidden children take no room.
class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::kUpperLeft;

  // Places the children inside `own`, the group's rectangle in canvas units.
  virtual void Arrange(Rect own) = 0;

 protected:
  std::vector<RectTransform*> Children() const;
  // The rectangle inside the padding.
  Rect Inner(Rect own) const;
  // Gives the child exactly `target` (canvas units) inside the group's rectangle `own`.
  static void Put(RectTransform& child, Rect own, Rect target);
};

// A row or a column of children, each keeping its own size along the line.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  // Stretch each child across the line to the inner width (column) or height (row).
  bool controlChildWidth = false;
  bool controlChildHeight = false;

 protected:
  void ArrangeLine(Rect own, bool vertical);
};

}  // namespace engine
