#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;
class Canvas;
class GameObject;
class Selectable;
class ScrollRect;
struct PointerEvent;

// Gives the frame's pointer events to the interface, in the input phase before Update. A press
// goes to the top-most raycast target under the pointer, and from there to the nearest control
// above it in the hierarchy; when that control is not interactable the press is lost (it does
// not fall through to what lies behind). A click is a release over the control that was
// pressed; dragging further than a few units inside a scroll view scrolls it instead.
class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}

  void ProcessInput() override;
  // Handles one event at once (the input phase calls it for each event of the frame).
  void Dispatch(const PointerEvent& event);

  // The control and the object that a press at a logical screen point would reach.
  Selectable* ControlAt(Vec2 screen);
  GameObject* ObjectAt(Vec2 screen);

  static constexpr float kDragThreshold = 10.0f;  // logical units

 private:
  struct Hit {
    Canvas* canvas = nullptr;
    GameObject* object = nullptr;
  };
  std::vector<Canvas*> Canvases() const;
  Hit HitAt(Vec2 screen);

  World& world_;
  Handle<Selectable> pressed_;
  Handle<ScrollRect> scroll_;
  Handle<Canvas> canvas_;
  Vec2 downAt_{};
  Vec2 last_{};
  bool dragging_ = false;
  bool down_ = false;
};

}  // namespace engine
