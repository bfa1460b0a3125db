#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Page.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PictureCache.h"

// The render system's output: the window or the picture in memory, its renderer, showing a
// frame and where the logical screen sits in it.

namespace engine {

namespace {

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

// Copies an opaque ARGB8888 picture of the target's size into it: row by row where the target
// keeps pixels the same way (the alpha byte unused or opaque), else converted by SDL.
bool CopyPixels(std::span<const std::uint32_t> argb, int width, int height, SDL_Surface& target) {
  const Uint32 format = target.format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
    return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4,
                             format, target.pixels, target.pitch) == 0;
  }
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<char*>(target.pixels) + static_cast<std::size_t>(y) * target.pitch,
                argb.data() + static_cast<std::size_t>(y) * width, row);
  return true;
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

namespace {

std::mutex offeredMutex;
std::function<std::span<const std::uint32_t>()> offeredPicture;

}  // namespace

void RenderSystem::OfferFirstPicture(std::function<std::span<const std::uint32_t>()> take) {
  const std::lock_guard lock(offeredMutex);
  offeredPicture = std::move(take);
}

bool RenderSystem::FirstPictureOffered() {
  const std::lock_guard lock(offeredMutex);
  return static_cast<bool>(offeredPicture);
}

std::span<const std::uint32_t> RenderSystem::TakeOfferedFirstPicture() {
  std::function<std::span<const std::uint32_t>()> take;
  {
    const std::lock_guard lock(offeredMutex);
    take = std::exchange(offeredPicture, nullptr);
  }
  if (!take) return {};
  return take();
}

bool RenderSystem::ShowPicture(std::span<const std::uint32_t> argb, int width, int height) {
  if (!WindowPending()) return false;
  Open(*std::exchange(pending_, std::nullopt));
  RefreshScreenMapping();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool fits = w == kLogicalWidth && h == kLogicalHeight && width == w && height == h &&
                    viewport_.x == 0.0f && viewport_.y == 0.0f &&
                    argb.size() == static_cast<std::size_t>(w) * h;
  if (!fits) return false;
  bool copied = false;
  if (retained_) {
    // The software renderer draws into the window's own surface: the picture goes straight in.
    SDL_RenderFlush(renderer_);
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    copied = target && target->w == w && target->h == h && CopyPixels(argb, w, h, *target);
  } else if (SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, w, h)) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    copied = SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4) == 0 &&
             SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0;
    SDL_DestroyTexture(texture);
  }
  if (!copied) return false;
  // What the output holds is not known call by call: the next frame draws everything.
  drawnValid_ = false;
  shownAreas_.clear();
  Present();
  shownEarly_ = true;
  return true;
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
    // A page's canvas is drawn at the screen's own pixels, which on a phone are two or three to
    // each of the page's: otherwise the browser scales a small picture up.
    if (page::kInPage) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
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
  FirstPictureShown();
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

// Full screen is asked of the window manager, but a display without one (a bare X server, a
// kiosk) grants nothing: SDL then takes the window for the display's size while the window
// itself stays as it was, and shows only a corner of each frame. So the window is first made
// the display's size and place itself, which needs no window manager, and given back its own
// afterwards.
void RenderSystem::ToggleFullscreen() {
  if (!window_) return;
  if (!Fullscreen()) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowedWidth_ > 0 && windowedHeight_ > 0) {
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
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
