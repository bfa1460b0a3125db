/*
 * Turns each pointer event into calls on one control or one scroll view. A hit test tries the
 * canvases from front to back, and the search then climbs from the object hit to the nearest
 * enabled component of the wanted kind. A press records the control, scroll view and canvas in
 * handles; moves work from those, and a release clicks only if a new hit test finds the same
 * control. Once a drag turns into scrolling the control is forgotten, so its release makes no
 * click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.IsAlive() || !object.activeInHierarchy()) return;
  // A disabled canvas does not end the walk: enabled canvases below it are still collected.
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;  // a canvas inside a canvas is part of it
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    CollectCanvases(object.Child(i), out);
}

template <class T>
T* InParents(GameObject* object, const GameObject* stop) {
  for (GameObject* o = object; o; o = o->parent()) {
    for (T* t : o->GetComponents<T>())
      if (t->enabled()) return t;
    if (o == stop) break;
  }
  return nullptr;
}

}  // namespace

std::vector<Canvas*> EventSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (const auto& root : world_.roots())
    CollectCanvases(*root, out);
  // Equal sorting orders keep hierarchy order, so HitAt, walking backwards, tries the later canvas
  // first.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

EventSystem::Hit EventSystem::HitAt(Vec2 screen) {
  std::vector<Canvas*> canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    // HitTest needs a current layout. A canvas with nothing hit lets the point through to the
    // next.
    canvas->Layout();
    if (GameObject* object = canvas->HitTest(canvas->ScreenToCanvas(screen)))
      return {canvas, object};
  }
  return {};
}

GameObject* EventSystem::ObjectAt(Vec2 screen) {
  return HitAt(screen).object;
}

Selectable* EventSystem::ControlAt(Vec2 screen) {
  const Hit hit = HitAt(screen);
  if (!hit.object) return nullptr;
  Selectable* s = InParents<Selectable>(hit.object, &hit.canvas->gameObject());
  return s && s->IsInteractable() ? s : nullptr;
}

void EventSystem::ProcessInput() {
  Input* input = world_.GetSystem<Input>();
  if (!input) return;
  input->BeginFrame();
  for (const PointerEvent& e : input->PointerEvents())
    Dispatch(e);
}

void EventSystem::Dispatch(const PointerEvent& e) {
  using K = PointerEvent::Kind;
  switch (e.kind) {
    case K::kDown: {
      // A second press without a release lets go of the old control, which would otherwise stay
      // pressed.
      if (Selectable* old = pressed_.get()) old->OnPointerUp();
      const Hit hit = HitAt(e.position);
      pressed_.reset();
      scroll_.reset();
      canvas_ = hit.canvas;
      down_ = true;
      dragging_ = false;
      downAt_ = last_ = e.position;
      if (!hit.object) return;
      const GameObject* top = &hit.canvas->gameObject();
      Selectable* s = InParents<Selectable>(hit.object, top);
      if (s && s->IsInteractable()) {
        pressed_ = s;
        s->OnPointerDown(hit.canvas->ScreenToCanvas(e.position));
      }
      // Recorded even when the control is not interactable, so a drag that starts on it can still
      // scroll.
      scroll_ = InParents<ScrollRect>(hit.object, top);
      return;
    }
    case K::kMove: {
      if (!down_) return;
      Canvas* canvas = canvas_.get();
      const Vec2 from = last_;
      last_ = e.position;
      if (!canvas) return;
      Selectable* s = pressed_.get();
      if (s && s->TakesDrag()) {
        s->OnPointerDrag(canvas->ScreenToCanvas(e.position));
        return;
      }
      ScrollRect* scroll = scroll_.get();
      if (!scroll) return;
      if (!dragging_ && Vec2::Distance(e.position, downAt_) > kDragThreshold) {
        dragging_ = true;
        if (s) s->OnPointerUp();
        pressed_.reset();
        canvas->Layout();
        // The first scroll covers the whole way from the press: down at x 0, then moves to 6 and
        // 12, and the second move drags by 12 screen units, not 6.
        scroll->OnDrag(canvas->ScreenToCanvas(e.position) - canvas->ScreenToCanvas(downAt_));
        return;
      }
      if (dragging_)
        scroll->OnDrag(canvas->ScreenToCanvas(e.position) - canvas->ScreenToCanvas(from));
      return;
    }
    case K::kUp: {
      down_ = false;
      dragging_ = false;
      Selectable* s = pressed_.get();
      // Cleared before the handlers run, so an event dispatched from inside one starts with no
      // held control.
      pressed_.reset();
      scroll_.reset();
      if (!s) return;
      s->OnPointerUp();
      const Hit hit = HitAt(e.position);
      if (hit.object && InParents<Selectable>(hit.object, &hit.canvas->gameObject()) == s &&
          s->IsInteractable())
        s->OnPointerClick();
      return;
    }
    case K::kWheel: {
      const Hit hit = HitAt(e.position);
      if (!hit.object) return;
      if (ScrollRect* scroll = InParents<ScrollRect>(hit.object, &hit.canvas->gameObject())) {
        scroll->OnScroll(e.wheel);
      }
      return;
    }
  }
}

}  // namespace engine
