#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/CanvasTree.h"

namespace engine {

class GameObject;

// The root of an interface: laid out at its reference resolution, scaled to the logical screen
// (letterboxed to keep its shape) and drawn over the world. Draw order is hierarchy order:
// children over their parent, later siblings over earlier ones. An object's transform scale
// (a button's pressed look) shrinks or grows what it shows and where it is hit, about its
// rectangle's pivot, together with everything under it; layout ignores it.
class Canvas final : public Behaviour<Canvas>, public ScreenLayer {
 public:
  Vec2 referenceResolution{1280.0f, 720.0f};
  int sortingOrder = 0;
  // The language whose face texts use unless they name their own ("Korean", "English", ...).
  std::string language = "English";
  void SetLanguage(std::string name) { language = std::move(name); }

  // Logical screen units per canvas unit.
  float ScaleFactor() const;
  // The canvas's own rectangle in canvas units (at least the reference resolution).
  Vec2 Size() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Rect CanvasToScreen(Rect r) const;

  // Computes every rectangle under the canvas: layout groups first place their children.
  void Layout();
  // The top-most raycast target under a point in canvas units, after Layout; nullptr if none.
  GameObject* HitTest(Vec2 point) const;

  int ScreenOrder() const override { return sortingOrder; }
  void DrawScreen(Painter& painter) override;

 private:
  // Where a node shows, in canvas units: its laid-out rectangle under the scales of its
  // transform and its parents', which map a point p of the layout to p * scale + offset.
  struct Shown {
    Rect rect;
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{};
  };
  std::vector<Shown> ShownRects() const;

  CanvasTree tree_;
  std::vector<Rect> placed_;  // the laid-out rectangle of each node of the tree
};

}  // namespace engine
