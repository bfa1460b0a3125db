#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/render/Affine.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpannedPixels.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// A stream that appends what is written to a string, so that a picture is encoded in memory and
// then written as a file is (engine::files).
SDL_RWops* StringStream(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 { return SDL_RWsize(s); };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(s->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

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

// Whether an "accelerated" renderer runs on a graphics driver that draws with the processor
// (Mesa's llvmpipe and the like, as on a machine or virtual display without a graphics card).
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view driver(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (driver.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

RenderSystem::RenderSystem(World& world, const RenderOptions& options)
    : world_(world), drawEveryFrame_(options.drawEveryFrame) {
  if (options.window && options.windowAfterScene) {
    pending_ = options;
  } else {
    Open(options);
  }
}

void RenderSystem::SceneBuilt() {
  if (pending_) {
    Open(*std::exchange(pending_, std::nullopt));
  } else if (!shownEarly_) {
    return;
  }
  // The first frame's pictures (the logo's) start rasterising while the scene wakes.
  RefreshScreenMapping();
  Record(Gather(), true);
}

bool RenderSystem::ReadyToShow() const {
  return pending_ && pending_->window && EarlyVideoReady();
}

void RenderSystem::ShowNow(World& from) {
  if (pending_) Open(*std::exchange(pending_, std::nullopt));
  RefreshScreenMapping();
  DrawFrame(GatherFrom(from));
  if (!window_) return;
  Present();
  shownEarly_ = true;
}

void RenderSystem::Open(const RenderOptions& options) {
  if (options.window) {
    if (const std::string early = AwaitEarlyVideo(); !early.empty())
      throw std::runtime_error("cannot start the video system: " + early);
  }
  // The software renderer draws into the window's own surface, without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (options.window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.windowWidth, options.windowHeight, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (options.accelerated && HasGraphicsDevice()) {
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (renderer_ && RasterisesInSoftware(renderer_)) {
        // A graphics driver that draws on the processor costs more than our own software
        // renderer, which draws only what changed.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
      throw std::runtime_error(std::string("cannot make a frame picture: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  if (!renderer_) {
    const std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot make a renderer: " + why);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // A software renderer keeps its picture between frames, so a frame need only draw what moved.
  retained_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  rendererName_ = info.name ? info.name : "unknown";
  if (!retained_ && (info.flags & SDL_RENDERER_PRESENTVSYNC)) rendererName_ += " with vsync";
  if (window_) world_.log().Write("renderer: " + rendererName_);
  pictures_ = std::make_unique<PictureCache>(world_, renderer_, retained_);
  fonts_ = std::make_unique<FontLibrary>(world_.log(), renderer_);
  RefreshScreenMapping();
}

RenderSystem::~RenderSystem() {
  pictures_.reset();
  fonts_.reset();
  SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderSystem::Render() {
  if (!drawEveryFrame_) return;
  if (!retained_) {
    Draw();
    Present();
    return;
  }
  if (DrawChanges()) Present();
}

void RenderSystem::Present() {
  struct Noted {
    RenderSystem& render;
    ~Noted() { render.NoteShown(); }
  } noted{*this};
  if (window_ && retained_ && !shownAreas_.empty()) {
    // The window's surface is the software renderer's picture: only the parts drawn again
    // need showing.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const PixelBox& a : shownAreas_)
      rects.push_back({a.x, a.y, a.w, a.h});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    shownAreas_.clear();
    return;
  }
  SDL_RenderPresent(renderer_);
}

void RenderSystem::NoteShown() {
  if (!window_ || firstShown_ > 0.0) return;
  firstShown_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int RenderSystem::SortingLayerValue(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  // An unknown name draws with the default layer.
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == "Default") return static_cast<int>(i);
  return 0;
}

void RenderSystem::RefreshScreenMapping() {
  int w = kLogicalWidth, h = kLogicalHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (window_) {
    // The window shows no more than its own size of the frame, even while the renderer's
    // picture is still that of a size the window did not take (a full screen without a window
    // manager).
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (pw > 0 && ph > 0) {
      w = std::min(w, pw);
      h = std::min(h, ph);
    }
  }
  const float scale =
      std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight);
  const float vw = kLogicalWidth * scale;
  const float vh = kLogicalHeight * scale;
  viewport_ = {std::floor((static_cast<float>(w) - vw) * 0.5f),
               std::floor((static_cast<float>(h) - vh) * 0.5f), vw, vh};
  if (auto* input = world_.GetSystem<Input>()) {
    // Events come in window coordinates, which differ from output pixels on dense screens.
    int ww = w, wh = h;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const float kx = static_cast<float>(ww) / static_cast<float>(std::max(w, 1));
    const float ky = static_cast<float>(wh) / static_cast<float>(std::max(h, 1));
    input->SetScreenMapping(
        {static_cast<float>(ww), static_cast<float>(wh)},
        {viewport_.x * kx, viewport_.y * ky, viewport_.w * kx, viewport_.h * ky},
        {static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)});
  }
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
  if (!areas.empty()) {
    for (const PixelBox& area : areas)
      ClearFrame(frame.background, area);
    // One pass over the frame draws every area: they do not overlap, so each pixel is drawn
    // by the same calls in the same order as a frame drawn whole.
    Painter painter = MakePainter();
    painter.SkipHidden(now);
    painter.SetRepeats(true);
    painter.LimitTo(areas);
    Compose(painter, frame, recorded.first, frame.steps.size());
  }
  drawnFrame_ = whole.value();
  drawnValid_ = true;
  coveredBefore_ = recorded.first > 0;
  hiddenSteps_ = recorded.first;
  changesVersion_ = world_.StructureVersion();
  changesMade_ = pictures_->MadeCount();
  return !areas.empty();
}

Painter RenderSystem::MakePainter() {
  Painter painter(renderer_, *pictures_, *fonts_, viewport_.w / kLogicalWidth,
                  {viewport_.x, viewport_.y});
  painter.CopyPixelsInto(PixelTarget());
  return painter;
}

// The steps are recorded from the last down to the first that covers the whole view with opaque
// pixels: nothing under it shows, so nothing under it is laid out or asked for. The pictures of
// what it hides are asked for afterwards, a step a frame (LookAhead), for when it goes.
RenderSystem::Recorded RenderSystem::Record(const Frame& frame, bool prefetch) {
  Recorded out;
  const PixelBox view = ViewBox();
  std::vector<FrameDigest> parts(frame.steps.size());
  std::vector<Painter::Wanted> wanted(parts.size());
  for (std::size_t i = parts.size(); i-- > 0;) {
    Painter recorder = MakePainter();
    recorder.RecordInto(parts[i], prefetch);
    Compose(recorder, frame, i, i + 1);
    wanted[i] = recorder.TakeWanted();
    if (parts[i].Covers(view)) {
      out.first = i;
      break;
    }
  }
  Painter::Wanted all;
  for (std::size_t i = out.first; i < parts.size(); ++i) {
    const std::size_t offset = out.record.calls().size();
    for (auto& [call, picture] : wanted[i])
      all.emplace_back(call + offset, std::move(picture));
    out.record.Append(parts[i]);
  }
  out.record.HideCovered(OutputBox());
  Painter::Prefetch(*pictures_, all, out.record);
  if (out.first > 0) LookAhead(frame, out.first);
  return out;
}

void RenderSystem::LookAhead(const Frame& frame, std::size_t first) {
  if (!coveredBefore_ || lookAheadFirst_ != first) {
    // A new cover: the frame that shows it first does nothing more. Objects shown or hidden
    // under it later are asked for when it goes.
    lookAheadFirst_ = first;
    lookAheadNext_ = first;
    hiddenAskedFor_ = false;
    return;
  }
  if (lookAheadNext_ == 0) {
    if (!hiddenAskedFor_) AskForHiddenSprites(frame);
    hiddenAskedFor_ = true;
    return;
  }
  --lookAheadNext_;
  FrameDigest unused;
  Painter recorder = MakePainter();
  recorder.RecordInto(unused, true);
  recorder.WarmGlyphs();
  Compose(recorder, frame, lookAheadNext_, lookAheadNext_ + 1);
  Painter::Prefetch(*pictures_, recorder.TakeWanted(), unused);
}

// The world's sprites that are hidden now (the rain of a rainy day, say) and the pictures their
// animations show, as they would be drawn once shown where they stand: asked for while a cover
// (the logo) hides everything, so that the frame that first shows them does not wait for them.
void RenderSystem::AskForHiddenSprites(const Frame& frame) {
  if (!frame.camera) return;
  FrameDigest unused;
  Painter recorder = MakePainter();
  recorder.RecordInto(unused, true);
  std::vector<const GameObject*> stack;
  for (const auto& root : world_.roots())
    stack.push_back(root.get());
  while (!stack.empty()) {
    const GameObject& object = *stack.back();
    stack.pop_back();
    if (!object.IsAlive()) continue;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
      stack.push_back(&object.Child(i));
    if (object.activeInHierarchy()) continue;
    for (const auto& c : object.components()) {
      if (!c->IsAlive()) continue;
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
        DrawSprite(recorder, *frame.camera, *sprite);
      } else if (const auto* animator = dynamic_cast<const Animator*>(c.get())) {
        AskForAnimatedSprites(recorder, *frame.camera, object, *animator);
      }
    }
  }
  Painter::Prefetch(*pictures_, recorder.TakeWanted(), unused);
}

void RenderSystem::AskForAnimatedSprites(Painter& recorder, const Camera& camera,
                                         const GameObject& object, const Animator& animator) {
  const AnimatorController* controller = animator.controller();
  if (!controller) return;
  for (const AnimatorState& state : controller->states) {
    if (!state.clip) continue;
    for (const AnimationCurve& curve : state.clip->curves) {
      if (curve.property != CurveProperty::kSprite) continue;
      const GameObject* part = curve.path.empty() ? &object : object.Find(curve.path);
      const auto* shown = part ? part->GetComponent<SpriteRenderer>() : nullptr;
      if (!shown) continue;
      // Drawn as the part stands, with each picture the curve gives it.
      for (const Keyframe& key : curve.keys)
        DrawSpriteAs(recorder, camera, *shown, key.sprite);
    }
  }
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

bool RenderSystem::Capture(FramePixels& out, std::string& error) {
  Draw();
  if (!ReadFrame(out, error)) return false;
  if (drawEveryFrame_) Present();
  return true;
}

bool RenderSystem::ReadFrame(FramePixels& out, std::string& error) {
  const SDL_Rect area{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                      static_cast<int>(viewport_.w + 0.5f), static_cast<int>(viewport_.h + 0.5f)};
  out.width = area.w;
  out.height = area.h;
  out.argb.assign(static_cast<std::size_t>(area.w) * area.h, 0);
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out.argb.data(),
                           area.w * 4) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  for (std::uint32_t& p : out.argb)
    p |= 0xFF000000u;
  return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  FramePixels frame;
  if (!Capture(frame, error)) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      frame.argb.data(), frame.width, frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make the screenshot: ") + SDL_GetError();
    return false;
  }
  const char* why = nullptr;
  const ImageLibrary* image = LoadImageLibrary(&why);
  std::string png;
  SDL_RWops* stream = image ? StringStream(png) : nullptr;
  const bool encoded = stream && image->SavePNG_RW(surface, stream, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) {
    error = "cannot make the screenshot: " + std::string(image ? SDL_GetError() : why);
    return false;
  }
  // A screenshot is named by the player: a link is followed, a FIFO written into.
  return files::Write(files::Owner::kPlayer, file, png, &error);
}

void RenderSystem::ToggleFullscreen() {
  if (!window_) return;
  if (!Fullscreen()) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager nothing gives the window its old size back.
    if (windowedWidth_ > 0 && windowedHeight_ > 0)
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
  drawnValid_ = false;
  RefreshScreenMapping();
}

bool RenderSystem::Fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

RenderSystem& AddRenderSystem(World& world, const RenderOptions& options) {
  if (!world.GetSystem<Input>()) world.AddSystem<Input>(world);
  if (RenderSystem* existing = world.GetSystem<RenderSystem>()) return *existing;
  return world.AddSystem<RenderSystem>(world, options);
}

}  // namespace engine
