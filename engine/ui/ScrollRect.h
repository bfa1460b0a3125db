#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// A scroll view: dragging inside it or turning the wheel over it moves its content, kept so
// that the content always covers the viewport (content smaller than the viewport stays at its
// upper-left corner). Put a RectMask on the viewport to clip the content.
class ScrollRect final : public Behaviour<ScrollRect> {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the scroll view's own rectangle when empty
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch

  // Moves the content by a drag of `delta` canvas units (y up), after the last layout.
  void OnDrag(Vec2 delta);
  void OnScroll(Vec2 wheel);
  // 1 at the top, 0 at the bottom (vertical); 0 at the left, 1 at the right (horizontal).
  Vec2 NormalizedPosition() const;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Rect ViewRect() const;
};

}  // namespace engine
