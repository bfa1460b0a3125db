#pragma once

#include <string>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// A world with a 1280 x 720 canvas, the input and the event system, and helpers to lay out
// controls and press the pointer in canvas units (y up; the same as screen units here).
class InterfaceFixture {
 protected:
  InterfaceFixture() {
    input_ = &world_.AddSystem<engine::Input>(world_);
    world_.AddSystem<engine::EventSystem>(world_);
    canvasObject_ = &world_.CreateObject("Canvas");
    canvas_ = &canvasObject_->AddComponent<engine::Canvas>();
  }

  // An object under `parent` (the canvas by default) with its rectangle centred at (x, y).
  engine::GameObject& Box(const std::string& name, float x, float y, float w, float h,
                          engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world_.CreateObject(name, parent ? parent : canvasObject_);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return o;
  }

  void Pointer(engine::PointerEvent::Kind kind, float x, float y) {
    input_->InjectPointer({kind, {x, 720.0f - y}, {}});
  }
  // A press and release at one point, in one frame.
  void Tap(float x, float y) {
    Pointer(engine::PointerEvent::Kind::kDown, x, y);
    Pointer(engine::PointerEvent::Kind::kUp, x, y);
    world_.Frame(1.0 / 60.0);
  }

  engine::World world_;
  engine::Input* input_ = nullptr;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace ui_test
