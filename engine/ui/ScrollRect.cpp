/*
 * Scrolls by shifting the content's placed rectangle; wheel input is turned into a drag, so both
 * obey the same limits. Limits and normalized position are worked out from the rectangles of the
 * last layout, so content and viewport must have been placed first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Where the content's low edge may go along one axis so it keeps covering the view.
float Clamp(float low, float size, float viewLow, float viewSize, bool pinHigh) {
  // With a view from 0 to 100, content of size 300 may have its low edge between -200 and 0.
  // Content of size 60 does not scroll: its low edge is 40 with pinHigh, else 0.
  if (size <= viewSize) return pinHigh ? viewLow + viewSize - size : viewLow;
  return mathf::Clamp(low, viewLow + viewSize - size, viewLow);
}

}  // namespace

Rect ScrollRect::ViewRect() const {
  if (const RectTransform* v = viewport.get()) return v->rect();
  const auto* own = gameObject().GetComponent<RectTransform>();
  return own ? own->rect() : Rect{};
}

void ScrollRect::OnDrag(Vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect r = c->rect();
  const Rect view = ViewRect();
  Vec2 move{};
  if (horizontal) move.x = Clamp(r.x + delta.x, r.w, view.x, view.w, false) - r.x;
  if (vertical) move.y = Clamp(r.y + delta.y, r.h, view.y, view.h, true) - r.y;
  c->Shift(move);
}

void ScrollRect::OnScroll(Vec2 wheel) {
  // Turning the wheel up shows what lies above: the content moves down.
  Vec2 delta{-wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity};
  // A view that scrolls only sideways uses the vertical wheel when there is no sideways motion.
  if (!vertical && horizontal && delta.x == 0.0f) delta.x = wheel.y * scrollSensitivity;
  OnDrag(delta);
}

Vec2 ScrollRect::NormalizedPosition() const {
  const RectTransform* c = content.get();
  if (!c) return {};
  const Rect r = c->rect();
  const Rect view = ViewRect();
  const float spanX = r.w - view.w;
  const float spanY = r.h - view.h;
  // Content no larger than the view has no span to divide by and reports the left and top ends, 0
  // and 1.
  return {spanX > 0.0f ? mathf::Clamp01((view.x - r.x) / spanX) : 0.0f,
          spanY > 0.0f ? 1.0f - mathf::Clamp01((r.y + r.h - view.y - view.h) / spanY) : 1.0f};
}

void ScrollRect::RemapReferences(const ReferenceMap& map) {
  map.Remap(content);
  map.Remap(viewport);
}

}  // namespace engine
