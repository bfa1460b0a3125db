#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The rectangle of an interface object inside its parent's rectangle, in canvas units with
// y up. The anchors are fractions of the parent's rectangle; with both anchors at one point the
// size is sizeDelta, else sizeDelta is added to the stretch between the anchors. The pivot (a
// fraction of the own rectangle) sits at anchoredPosition from the anchors' reference point.
// The object's Transform plays no part in interface layout.
class RectTransform final : public Behaviour<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // The lower-left and upper-right corners relative to their anchors.
  Vec2 offsetMin() const {
    return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
  }
  Vec2 offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y)};
  }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent's rectangle, inset by the offsets.
  void Stretch(Vec2 offsetMinValue = {}, Vec2 offsetMaxValue = {});
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle in canvas units as the last layout of its canvas computed it.
  Rect rect() const { return rect_; }
  // Computes (and keeps) the rectangle inside the parent's rectangle.
  Rect Place(Rect parent);
  // Moves the kept rectangle with a change of anchoredPosition made between layouts.
  void Shift(Vec2 delta);

 private:
  Rect rect_{};
};

}  // namespace engine
