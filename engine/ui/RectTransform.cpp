/*
 * Converts between corner offsets and the stored position and size, and places the rectangle
 * inside its parent's; the setters leave rect_ alone, so rect() shows their effect only after the
 * next Place.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before sizeDelta changes, because offsetMax() is computed from it. With pivot 0.5, size
  // 100 and position 0 this corner is 50; v = -20 then gives size 70 and position 15, which keeps
  // it at 50.
  const Vec2 max = offsetMax();
  sizeDelta = max - v;
  anchoredPosition = v + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 min = offsetMin();
  sizeDelta = v - min;
  anchoredPosition = min + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(Vec2 offsetMinValue, Vec2 offsetMaxValue) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  SetOffsetMin(offsetMinValue);
  SetOffsetMax(offsetMaxValue);
}

Rect RectTransform::Place(Rect parent) {
  const Vec2 span = anchorMax - anchorMin;
  const float w = span.x * parent.w + sizeDelta.x;
  const float h = span.y * parent.h + sizeDelta.y;
  const float refX = parent.x + (anchorMin.x + span.x * pivot.x) * parent.w;
  const float refY = parent.y + (anchorMin.y + span.y * pivot.y) * parent.h;
  rect_ = {refX + anchoredPosition.x - w * pivot.x, refY + anchoredPosition.y - h * pivot.y, w, h};
  return rect_;
}

void RectTransform::Shift(Vec2 delta) {
  anchoredPosition += delta;
  rect_.x += delta.x;
  rect_.y += delta.y;
}

}  // namespace engine
