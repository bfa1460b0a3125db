/*
 * Places a tree of interface objects from the top down, then uses the resulting rectangles for
 * both drawing and hit tests. Layout refreshes the tree and fills placed_ with one entry per node.
 * ShownRects applies the transform scales to a copy of those entries, and DrawScreen and HitTest
 * walk the copy in node order. HitTest does no layout itself, so it answers for whatever was
 * placed last. Canvas units have y up and the logical screen has y down; the two conversion
 * methods do the flip.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool Usable(const Component& c) {
  return c.IsAlive() && c.enabled();
}

// A rectangle given by two corners in any order.
Rect Normalised(Rect r) {
  // A negative width means x is the right edge: x 10 with w -4 becomes x 6 with w 4.
  if (r.w < 0.0f) r = {r.x + r.w, r.y, -r.w, r.h};
  if (r.h < 0.0f) r = {r.x, r.y + r.h, r.w, -r.h};
  return r;
}

}  // namespace

float Canvas::ScaleFactor() const {
  // The floor of 1 keeps a zero or negative reference size from breaking the division.
  const float w = std::max(referenceResolution.x, 1.0f);
  const float h = std::max(referenceResolution.y, 1.0f);
  // The smaller ratio lets the whole reference area fit, and the other axis gets the spare room.
  // For example, ratios of 2 and 1.5 give 1.5, so the canvas becomes wider than its reference.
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
  // The screen y is the distance from the canvas top down to the rectangle's top edge: with height
  // 720 and scale 1, y 100 and h 50 give 570.
  return {r.x * s, (Size().y - r.y - r.h) * s, r.w * s, r.h * s};
}

void Canvas::Layout() {
  tree_.Refresh(gameObject());
  const Vec2 size = Size();
  const Rect whole{0.0f, 0.0f, size.x, size.y};
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    // The canvas's own RectTransform is overwritten on every layout, so values set on it elsewhere
    // do not last.
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {};
    rt->sizeDelta = size;
    rt->Place(whole);
  }
  const auto& nodes = tree_.nodes();
  placed_.assign(nodes.size(), whole);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const CanvasTree::Node& node = nodes[i];
    if (!node.object->IsAlive()) {
      // The loop's increment then lands on node.end, which skips the whole subtree.
      i = node.end - 1;
      continue;
    }
    Rect own = node.parent < 0 ? whole : placed_[static_cast<std::size_t>(node.parent)];
    // Parents come earlier in the list, so the parent's entry is already final. The canvas's own
    // object was placed above and is left out here.
    if (node.parent >= 0 && node.rect && node.rect->IsAlive()) own = node.rect->Place(own);
    placed_[i] = own;
    // This runs before the group and the children are handled, so what a control changes here,
    // enabled flags included, counts in this same pass.
    for (Selectable* s : tree_.Selectables(node))
      if (s->IsAlive()) s->BeforeLayout();
    // Arrange only writes the children's RectTransforms; they take effect when the loop reaches
    // those children.
    if (node.group && Usable(*node.group)) node.group->Arrange(own);
  }
}

// Each object's transform scales its rectangle, and everything under it, about its pivot; the
// canvas's own object is not scaled.
std::vector<Canvas::Shown> Canvas::ShownRects() const {
  const auto& nodes = tree_.nodes();
  std::vector<Shown> shown(nodes.size());
  for (std::size_t i = 0; i < nodes.size() && i < placed_.size(); ++i) {
    const CanvasTree::Node& node = nodes[i];
    const Rect r = placed_[i];
    Shown& out = shown[i];
    if (node.parent >= 0) {
      const Shown& up = shown[static_cast<std::size_t>(node.parent)];
      const Vec2 k = node.object->transform().LocalScale();
      const Vec2 pivot = node.rect ? node.rect->pivot : Vec2{0.5f, 0.5f};
      const Vec2 centre{r.x + pivot.x * r.w, r.y + pivot.y * r.h};
      out.scale = {up.scale.x * k.x, up.scale.y * k.y};
      // Scaling by k about the centre maps p to p * k + centre * (1 - k), and the parent's mapping
      // is applied on top. With centre 100, k 0.5 and an unscaled parent, the offset is 50: 100
      // stays at 100 and 80 moves to 90.
      out.offset = {up.offset.x + centre.x * (1.0f - k.x) * up.scale.x,
                    up.offset.y + centre.y * (1.0f - k.y) * up.scale.y};
    }
    out.rect = Normalised({r.x * out.scale.x + out.offset.x, r.y * out.scale.y + out.offset.y,
                           r.w * out.scale.x, r.h * out.scale.y});
  }
  return shown;
}

void Canvas::DrawScreen(Painter& painter) {
  // A second pass of the same frame draws what the first one laid out.
  if (!painter.Repeats() || placed_.size() != tree_.nodes().size()) Layout();
  const std::vector<Shown> shown = ShownRects();
  const auto& nodes = tree_.nodes();
  std::vector<std::size_t> clipEnds;  // where each pushed mask's nodes end
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Nested masks can end at the same node, so several may be popped at once. The innermost is
    // last and never ends after the ones around it.
    for (; !clipEnds.empty() && clipEnds.back() <= i; clipEnds.pop_back())
      painter.PopClip();
    const CanvasTree::Node& node = nodes[i];
    if (!node.object->IsAlive()) {
      i = node.end - 1;
      continue;
    }
    const Rect screen = CanvasToScreen(shown[i].rect);
    // A mirrored object has a negative scale, but its pixel density must stay positive.
    const float pixelsPerUnit = painter.Scale() * ScaleFactor() * std::fabs(shown[i].scale.y);
    for (Graphic* g : tree_.Graphics(node)) {
      if (!Usable(*g)) continue;
      UiDrawContext context{painter, *this, screen, pixelsPerUnit};
      g->Draw(context);
    }
    // The clip is pushed after the node's own graphics, so it affects only what lies under the
    // node.
    if (node.masked) {
      painter.PushClip(screen);
      clipEnds.push_back(node.end);
    }
  }
  for (; !clipEnds.empty(); clipEnds.pop_back())
    painter.PopClip();
}

GameObject* Canvas::HitTest(Vec2 point) const {
  GameObject* best = nullptr;
  const std::vector<Shown> shown = ShownRects();
  const auto& nodes = tree_.nodes();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const CanvasTree::Node& node = nodes[i];
    if (!node.object->IsAlive()) {
      i = node.end - 1;
      continue;
    }
    const bool inside = shown[i].rect.Contains(point);
    if (inside) {
      // Later matches replace earlier ones, so the last in drawing order, the top-most, wins.
      for (const Graphic* g : tree_.Graphics(node))
        if (Usable(*g) && g->raycastTarget) best = node.object;
    }
    // Outside a mask nothing below it is hit.
    if (node.masked && !inside) i = node.end - 1;
  }
  return best;
}

}  // namespace engine
