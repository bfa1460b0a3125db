/*
 * Keeps a value within limits and shows it through the anchors of the fill and handle rectangles.
 * A pointer position becomes a fraction of the slider's own rectangle, then a value passed to
 * SetValue, so dragging obeys the same limits and runs the same handlers as code does.
 * UpdateVisuals goes the other way, from value to anchors; it also runs before layout to pick up
 * direct changes to the public fields.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  // NaN and infinities become the lower limit. A stored NaN would never equal itself and would
  // defeat the unchanged test in SetValue.
  if (!std::isfinite(v)) v = lo;
  v = mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamped(v);
  if (v == value_) return;
  // Stored before the handlers run, so a handler reads the new value, and one that sets the same
  // value again stops at the test above.
  value_ = v;
  UpdateVisuals();
  GuardCallback(*this, "onValueChanged", [&] { onValueChanged.Invoke(v); });
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // Swapped limits work too: minValue 10, maxValue 0 and value 2.5 give -7.5 / -10 = 0.75. Equal
  // limits give 0 instead of a division by zero.
  return span != 0.0f ? mathf::Clamp01((value_ - minValue) / span) : 0.0f;
}

void Slider::OnPointerDown(Vec2 canvasPoint) {
  Selectable::OnPointerDown(canvasPoint);
  FollowPointer(canvasPoint);
}

void Slider::OnPointerDrag(Vec2 canvasPoint) {
  FollowPointer(canvasPoint);
}

void Slider::FollowPointer(Vec2 p) {
  if (!IsInteractable()) return;
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->rect();
  float t = 0.0f;
  switch (direction) {
    case Direction::kLeftToRight:
      t = r.w > 0.0f ? (p.x - r.x) / r.w : 0.0f;
      break;
    case Direction::kRightToLeft:
      t = r.w > 0.0f ? 1.0f - (p.x - r.x) / r.w : 0.0f;
      break;
    case Direction::kBottomToTop:
      t = r.h > 0.0f ? (p.y - r.y) / r.h : 0.0f;
      break;
    case Direction::kTopToBottom:
      t = r.h > 0.0f ? 1.0f - (p.y - r.y) / r.h : 0.0f;
      break;
  }
  SetValue(minValue + (maxValue - minValue) * mathf::Clamp01(t));
}

void Slider::BeforeLayout() {
  Selectable::BeforeLayout();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal =
      direction == Direction::kLeftToRight || direction == Direction::kRightToLeft;
  const bool reversed =
      direction == Direction::kRightToLeft || direction == Direction::kTopToBottom;
  const int axis = horizontal ? 0 : 1;
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  // At t = 0.25 a plain fill spans 0 to 0.25; a reversed one spans 0.75 to 1, with the handle at
  // 0.75. Anchors on the other axis are left as they are.
  if (RectTransform* fill = fillRect.get()) {
    set(fill->anchorMin, reversed ? 1.0f - t : 0.0f);
    set(fill->anchorMax, reversed ? 1.0f : t);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - t : t;
    set(handle->anchorMin, at);
    set(handle->anchorMax, at);
  }
}

void Slider::RemapReferences(const ReferenceMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
}

}  // namespace engine
