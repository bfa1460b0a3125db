#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

Rect OwnRect(const GameObject& object, Rect parent) {
  const auto* rt = object.GetComponent<RectTransform>();
  return rt ? rt->rect() : parent;
}

}  // namespace

float Canvas::ScaleFactor() const {
  const float w = std::max(referenceResolution.x, 1.0f);
  const float h = std::max(referenceResolution.y, 1.0f);
  return std::min(RenderSystem::kLogicalWidth / w, RenderSystem::kLogicalHeight / h);
}

Vec2 Canvas::Size() const {
  const float s = ScaleFactor();
  return {RenderSystem::kLogicalWidth / s, RenderSystem::kLogicalHeight / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const float s = ScaleFactor();
  return {screen.x / s, Size().y - screen.y / s};
}

Rect Canvas::CanvasToScreen(Rect r) const {
  const float s = ScaleFactor();
  return {r.x * s, (Size().y - r.y - r.h) * s, r.w * s, r.h * s};
}

void Canvas::Layout() {
  const Vec2 size = Size();
  const Rect whole{0.0f, 0.0f, size.x, size.y};
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {};
    rt->sizeDelta = size;
    rt->Place(whole);
  }
  LayoutNode(gameObject(), whole);
}

void Canvas::LayoutNode(GameObject& object, Rect parent) {
  if (&object != &gameObject()) {
    if (auto* rt = object.GetComponent<RectTransform>()) parent = rt->Place(parent);
  }
  for (Selectable* s : object.GetComponents<Selectable>())
    s->BeforeLayout();
  if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
    group->Arrange(parent);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.IsAlive() && child.activeInHierarchy()) LayoutNode(child, parent);
  }
}

void Canvas::DrawScreen(Painter& painter) {
  Layout();
  const Vec2 size = Size();
  DrawNode(gameObject(), painter, {0.0f, 0.0f, size.x, size.y});
}

void Canvas::DrawNode(GameObject& object, Painter& painter, Rect parent) const {
  const Rect own = &object == &gameObject() ? parent : OwnRect(object, parent);
  const Rect screen = CanvasToScreen(own);
  for (const auto& c : object.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      UiDrawContext context{painter, *this, screen, painter.Scale() * ScaleFactor()};
      g->Draw(context);
    }
  }
  const bool masked = object.GetComponent<RectMask>() != nullptr;
  if (masked) painter.PushClip(screen);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.IsAlive() && child.activeInHierarchy()) DrawNode(child, painter, own);
  }
  if (masked) painter.PopClip();
}

GameObject* Canvas::HitTest(Vec2 point) const {
  GameObject* best = nullptr;
  const Vec2 size = Size();
  HitNode(gameObject(), point, {0.0f, 0.0f, size.x, size.y}, best);
  return best;
}

void Canvas::HitNode(GameObject& object, Vec2 point, Rect parent, GameObject*& best) const {
  const Rect own = &object == &gameObject() ? parent : OwnRect(object, parent);
  if (own.Contains(point)) {
    for (const auto& c : object.components()) {
      if (!c->IsAlive() || !c->enabled()) continue;
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g && g->raycastTarget) best = &object;
    }
  }
  // Outside a mask nothing below it is hit.
  if (object.GetComponent<RectMask>() && !own.Contains(point)) return;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (child.IsAlive() && child.activeInHierarchy()) HitNode(child, point, own, best);
  }
}

}  // namespace engine
