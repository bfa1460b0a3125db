#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Affine.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpannedPixels.h"

// The render system's drawing: what a frame holds, in which order, and drawing it whole or only
// where it changed.

namespace engine {

namespace {

struct Drawables {
  std::vector<SpriteRenderer*> sprites;
  std::vector<ScreenLayer*> layers;
};

// Depth first in hierarchy order, active objects and enabled components only. A screen layer
// inside another one is drawn by it, not on its own.
void Collect(const GameObject& object, Drawables& out, bool insideLayer) {
  if (!object.IsAlive() || !object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get())) {
      out.sprites.push_back(sprite);
    } else if (auto* layer = dynamic_cast<ScreenLayer*>(c.get()); layer && !insideLayer) {
      out.layers.push_back(layer);
      insideLayer = true;
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Collect(object.Child(i), out, insideLayer);
}

}  // namespace

void RenderSystem::Render() {
  if (!drawEveryFrame_) return;
  if (pictures_) pictures_->LetGoUnused();
  if (!retained_) {
    Draw();
    Present();
    return;
  }
  if (DrawChanges()) Present();
}

int RenderSystem::SortingLayerValue(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  // An unknown name draws with the default layer.
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == "Default") return static_cast<int>(i);
  return 0;
}

void RenderSystem::Draw() {
  RefreshScreenMapping();
  DrawFrame(Gather());
}

void RenderSystem::DrawFrame(const Frame& frame) {
  // New pictures come with the first frame, objects shown or hidden (a panel, a scene), the end
  // of a cover or a burst of them in the last frame: a pass that only asks for them has them
  // rasterised side by side before the drawing waits for each, and those of calls hidden under
  // an opaque panel (the logo) are not waited for at all.
  const bool prefetched = !drewBefore_ || coveredBefore_ ||
                          drewVersion_ != world_.StructureVersion() ||
                          pictures_->MadeCount() >= madeBefore_ + kBurstOfPictures;
  const Recorded recorded = prefetched ? Record(frame, true) : Recorded{};
  ClearFrame(frame.background, std::nullopt);
  Painter painter = MakePainter();
  if (prefetched) painter.SkipHidden(recorded.record);
  painter.SetRepeats(prefetched);
  drawnSprites_ = 0;
  Compose(painter, frame, recorded.first, frame.steps.size());
  if (painter.CoversBroken()) DrawWholeAgain(frame, recorded.first);
  drewBefore_ = true;
  drewVersion_ = world_.StructureVersion();
  coveredBefore_ = recorded.first > 0;
  hiddenSteps_ = recorded.first;
  madeBefore_ = pictures_->MadeCount();
  // What the output holds now is not known call by call: the next frame draws everything.
  drawnValid_ = false;
  shownAreas_.clear();
}

bool RenderSystem::DrawChanges() {
  RefreshScreenMapping();
  const Frame frame = Gather();
  // New pictures come with a new screen, objects shown or hidden, or a burst of them in the
  // last frame; otherwise looking each one up twice is only cost.
  const bool prefetch = !drawnValid_ || coveredBefore_ ||
                        changesVersion_ != world_.StructureVersion() ||
                        pictures_->MadeCount() >= changesMade_ + kBurstOfPictures;
  const PixelBox screen = OutputBox();
  Recorded recorded = Record(frame, prefetch);
  FrameDigest& now = recorded.record;
  Digest whole;
  const Color& bg = frame.background;
  whole.Value(bg.r).Value(bg.g).Value(bg.b).Value(bg.a);
  whole.Value(viewport_.x).Value(viewport_.y).Value(viewport_.w).Value(viewport_.h);
  whole.Value(screen.w).Value(screen.h);
  const bool comparable = drawnValid_ && whole.value() == drawnFrame_;
  if (!comparable) drawn_ = now;
  const std::vector<PixelBox> areas =
      comparable ? FrameDigest::Redraw(drawn_, now, screen) : std::vector<PixelBox>{screen};
  shownAreas_ = comparable ? areas : std::vector<PixelBox>{};
  drawnSprites_ = 0;
  bool broken = false;
  if (!areas.empty()) {
    const FrameDigest::Call* first = now.calls().empty() ? nullptr : &now.calls().front();
    for (const PixelBox& area : areas) {
      // Under a first call that covers the area (the sky) nothing of the clear would show.
      const PixelBox under = first && !first->hidden ? first->cover.Intersection(area) : PixelBox{};
      if (under.w == area.w && under.h == area.h) continue;
      ClearFrame(frame.background, area);
    }
    // One pass over the frame draws every area: they do not overlap, so each pixel is drawn
    // by the same calls in the same order as a frame drawn whole.
    Painter painter = MakePainter();
    painter.SkipHidden(now);
    painter.SetRepeats(true);
    painter.LimitTo(areas);
    Compose(painter, frame, recorded.first, frame.steps.size());
    broken = painter.CoversBroken();
  }
  if (broken) {
    DrawWholeAgain(frame, recorded.first);
    shownAreas_.clear();
  }
  drawnFrame_ = whole.value();
  // The record no longer says what the screen shows: the next frame draws everything.
  drawnValid_ = !broken;
  coveredBefore_ = recorded.first > 0;
  hiddenSteps_ = recorded.first;
  changesVersion_ = world_.StructureVersion();
  changesMade_ = pictures_->MadeCount();
  return !areas.empty();
}

// A picture drawn since it was recorded from another texture than the one its record's cover
// came from (it became animated in scale meanwhile): what the frame left out under it is drawn
// after all.
void RenderSystem::DrawWholeAgain(const Frame& frame, std::size_t first) {
  ClearFrame(frame.background, std::nullopt);
  Painter painter = MakePainter();
  painter.SetRepeats(true);
  drawnSprites_ = 0;
  Compose(painter, frame, first, frame.steps.size());
}

Painter RenderSystem::MakePainter() {
  Painter painter(renderer_, *pictures_, *fonts_, viewport_.w / kLogicalWidth,
                  {viewport_.x, viewport_.y});
  painter.CopyPixelsInto(PixelTarget());
  return painter;
}

PixelBox RenderSystem::ViewBox() const {
  const int x0 = static_cast<int>(std::floor(viewport_.x));
  const int y0 = static_cast<int>(std::floor(viewport_.y));
  return {x0, y0, static_cast<int>(std::ceil(viewport_.x + viewport_.w)) - x0,
          static_cast<int>(std::ceil(viewport_.y + viewport_.h)) - y0};
}

PixelBox RenderSystem::OutputBox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {0, 0, w, h};
}

// The picture the software renderer draws into, when the painter can copy pixels into it too.
SDL_Surface* RenderSystem::PixelTarget() {
  if (!retained_) return nullptr;
  SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : surface_;
  return target && CanCopyPixelsOnto(*target) ? target : nullptr;
}

// What the frame draws, in drawing order: the sprites by sorting layer and order, then the
// screen layers by their order.
RenderSystem::Frame RenderSystem::Gather() {
  // The walk of the scene is kept until its structure changes (an idle screen never does).
  if (gatheredVersion_ != world_.StructureVersion() || !gatheredValid_) {
    Drawables drawables;
    for (const auto& root : world_.roots())
      Collect(*root, drawables, false);
    gatheredSprites_ = std::move(drawables.sprites);
    gatheredLayers_ = std::move(drawables.layers);
    gatheredCamera_ = world_.FindObjectOfType<Camera>();
    gatheredVersion_ = world_.StructureVersion();
    gatheredValid_ = true;
  }
  return Arrange(gatheredCamera_, gatheredSprites_, gatheredLayers_);
}

RenderSystem::Frame RenderSystem::GatherFrom(const World& from) const {
  Drawables drawables;
  for (const auto& root : from.roots())
    Collect(*root, drawables, false);
  return Arrange(from.FindObjectOfType<Camera>(), drawables.sprites, drawables.layers);
}

RenderSystem::Frame RenderSystem::Arrange(const Camera* camera,
                                          const std::vector<SpriteRenderer*>& sprites,
                                          std::vector<ScreenLayer*> layers) const {
  Frame frame;
  frame.camera = camera;
  frame.background = frame.camera ? frame.camera->backgroundColor : Color::Black();
  frame.sprites = Sorted(sprites);
  const auto over = std::stable_partition(frame.sprites.begin(), frame.sprites.end(),
                                          [](const SpriteRenderer* s) { return !s->screenOrder; });
  frame.overInterface.assign(over, frame.sprites.end());
  frame.sprites.erase(over, frame.sprites.end());
  std::stable_sort(frame.overInterface.begin(), frame.overInterface.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return *a->screenOrder < *b->screenOrder;
                   });
  std::stable_sort(layers.begin(), layers.end(), [](ScreenLayer* a, ScreenLayer* b) {
    return a->ScreenOrder() < b->ScreenOrder();
  });
  // The world, then each layer after the world pictures drawn over the layers below it.
  frame.steps.push_back({});
  auto next = frame.overInterface.begin();
  for (ScreenLayer* layer : layers) {
    for (; next != frame.overInterface.end() && *(*next)->screenOrder < layer->ScreenOrder();
         ++next)
      frame.steps.push_back({nullptr, *next});
    frame.steps.push_back({layer, nullptr});
  }
  for (; next != frame.overInterface.end(); ++next)
    frame.steps.push_back({nullptr, *next});
  return frame;
}

void RenderSystem::Compose(Painter& painter, const Frame& frame, std::size_t first,
                           std::size_t end) {
  painter.SetCamera(frame.camera);
  painter.PushClip({0.0f, 0.0f, kLogicalWidth, kLogicalHeight});
  for (std::size_t i = first; i < end && i < frame.steps.size(); ++i) {
    const Step& step = frame.steps[i];
    if (step.layer) {
      step.layer->DrawScreen(painter);
    } else if (step.over) {
      if (frame.camera) DrawSprite(painter, *frame.camera, *step.over);
    } else {
      DrawWorld(painter, frame);
    }
  }
  painter.PopClip();
}

// The camera's colour over the black of the letterbox, written without blending: a see-through
// colour gives what it would give blended over black. With an area only that area is cleared.
void RenderSystem::ClearFrame(Color background, std::optional<PixelBox> area) {
  const auto channel = [&](float v) {
    return static_cast<Uint8>(
        std::lround(mathf::Clamp01(v) * mathf::Clamp01(background.a) * 255.0f));
  };
  const Uint8 r = channel(background.r), g = channel(background.g), b = channel(background.b);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool letterboxed = viewport_.x > 0.0f || viewport_.y > 0.0f ||
                           viewport_.w < static_cast<float>(w) ||
                           viewport_.h < static_cast<float>(h);
  const SDL_FRect view{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  if (area) {
    // A clear ignores the clip; a fill of the area does not.
    const SDL_Rect clip{area->x, area->y, area->w, area->h};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (letterboxed) SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderFillRectF(renderer_, &view);
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else if (letterboxed) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderFillRectF(renderer_, &view);
  } else {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
  }
}

std::vector<SpriteRenderer*> RenderSystem::Sorted(const std::vector<SpriteRenderer*>& all) const {
  struct Item {
    SpriteRenderer* sprite;
    int layer;
  };
  std::vector<Item> items;
  items.reserve(all.size());
  for (SpriteRenderer* s : all) {
    if (s->sprite.empty() || s->color.a <= 0.0f) continue;
    items.push_back({s, s->sortingLayerName.empty() ? s->sortingLayer
                                                    : SortingLayerValue(s->sortingLayerName)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.sprite->sortingOrder < b.sprite->sortingOrder;
  });
  std::vector<SpriteRenderer*> sorted;
  sorted.reserve(items.size());
  for (const Item& item : items)
    sorted.push_back(item.sprite);
  return sorted;
}

void RenderSystem::DrawWorld(Painter& painter, const Frame& frame) {
  if (!frame.camera) return;
  for (SpriteRenderer* sprite : frame.sprites)
    DrawSprite(painter, *frame.camera, *sprite);
}

void RenderSystem::DrawSprite(Painter& painter, const Camera& camera, const SpriteRenderer& s) {
  DrawSpriteAs(painter, camera, s, s.sprite);
}

void RenderSystem::DrawSpriteAs(Painter& painter, const Camera& camera, const SpriteRenderer& s,
                                const std::string& picture) {
  const auto natural = pictures_->NaturalSize(picture);
  if (!natural) return;
  const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f;
  const float w = natural->x / ppu;
  const float h = natural->y / ppu;
  float left = -s.pivot.x * w;
  float right = left + w;
  float bottom = -s.pivot.y * h;
  float top = bottom + h;
  if (s.flipX) std::swap(left, right);
  if (s.flipY) std::swap(top, bottom);
  const Affine toWorld = Affine::World(s.transform());
  const Vec2 tl = camera.WorldToScreen(toWorld.Apply({left, top}));
  const Vec2 tr = camera.WorldToScreen(toWorld.Apply({right, top}));
  const Vec2 bl = camera.WorldToScreen(toWorld.Apply({left, bottom}));
  const Vec2 br = tr + bl - tl;
  const float minX = std::min({tl.x, tr.x, bl.x, br.x});
  const float maxX = std::max({tl.x, tr.x, bl.x, br.x});
  const float minY = std::min({tl.y, tr.y, bl.y, br.y});
  const float maxY = std::max({tl.y, tr.y, bl.y, br.y});
  if (maxX < 0.0f || maxY < 0.0f || minX > kLogicalWidth || minY > kLogicalHeight) return;
  painter.DrawPictureQuad(picture, tl, tr, bl, s.color);
  ++drawnSprites_;
}

}  // namespace engine
