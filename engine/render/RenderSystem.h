#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/Painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;
class PictureCache;
class FontLibrary;
class Painter;
class Camera;
class SpriteRenderer;
class Animator;
class GameObject;
class ScreenLayer;

struct RenderOptions {
  // A resizable window on the desktop; otherwise the frame is drawn into a picture in memory,
  // as headless runs and tests want.
  bool window = false;
  std::string title = "Game";
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // Windows draw every frame; a headless run draws only when a screenshot is asked for.
  bool drawEveryFrame = false;
  // A window prefers a renderer on the graphics card, in step with the screen (vsync), and
  // falls back to the software renderer; pictures in memory are always drawn in software.
  bool accelerated = false;
  // The window opens when the first scene has been built, before it wakes, rather than at once:
  // the video system (StartVideoEarly) connects to the display meanwhile. ShowNow opens it
  // sooner, to show a first picture while the scene is still being built.
  bool windowAfterScene = false;
};

// A drawn frame, read back: width x height pixels of 0xAARRGGBB, alpha always opaque.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// Owns the window (or the picture in memory) and its renderer, and draws the world
// through the first active Camera, then the screen layers (interface canvases) over it, all on
// a logical screen of 1280 x 720 letterboxed into the output.
// Its parts: the drawing in RenderSystem.cpp, the window in RenderSystemWindow.cpp, the record
// of a frame and what it asks for ahead in RenderSystemRecord.cpp, the frames read back in
// RenderSystemCapture.cpp.
class RenderSystem final : public WorldSystem {
 public:
  static constexpr int kLogicalWidth = 1280;
  static constexpr int kLogicalHeight = 720;
  // After a frame that made this many textures the next frame asks for its pictures first.
  static constexpr std::size_t kBurstOfPictures = 4;

  // Throws std::runtime_error when no window or renderer can be made.
  RenderSystem(World& world, const RenderOptions& options);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // After LateUpdate: draws and shows the frame, when drawing every frame. With the software
  // renderer only what changed since the last frame is drawn again, and an unchanged frame is
  // neither drawn nor shown.
  void Render() override;
  // Opens the window that was left to open after the scene was built, unless it opened before.
  void SceneBuilt() override;
  // Whether a window left to open after the scene can open now, without waiting for the video
  // system: ShowNow would show at once.
  bool ReadyToShow() const;
  // Draws the objects of `from` (another world, its objects built asleep) and shows them in the
  // window, opening the window left to open after the scene first: the first picture (the
  // logo) while the scene is still being built. Without a window it draws into the picture in
  // memory only. The next frame draws this world whole again.
  void ShowNow(World& from);
  // Shows `picture`, a frame of the logical screen drawn elsewhere (the logo, drawn in memory
  // while the display was not ready yet), in the window left to open after the scene: opens the
  // window, waiting for the video system, and copies the picture in. False, having shown
  // nothing, when the window's output is not the logical screen's size, where the picture
  // would have to be scaled: ShowNow then draws it at the window's size.
  bool ShowPicture(std::span<const std::uint32_t> argb, int width, int height);
  // A first picture for the window made elsewhere (the logo, drawn by the start's helper
  // process while the video system starts), which the scene's build takes instead of drawing
  // its own: `take` waits for it and returns the logical screen's pixels (ARGB8888, kept by the
  // offerer for the rest of the run), or nothing when it failed. Kept for one taker.
  static void OfferFirstPicture(std::function<std::span<const std::uint32_t>()> take);
  static bool FirstPictureOffered();
  // The offered picture (waiting for it), once; empty when none was offered or it failed.
  static std::span<const std::uint32_t> TakeOfferedFirstPicture();
  // Whether the window is still to open after the scene, nothing shown in it yet.
  bool WindowPending() const { return pending_ && pending_->window; }
  // When the window first showed a picture, in seconds of the steady clock; 0 before.
  double FirstShownSeconds() const { return firstShown_; }
  void SetDrawEveryFrame(bool drawEveryFrame) { drawEveryFrame_ = drawEveryFrame; }
  bool DrawEveryFrame() const { return drawEveryFrame_; }

  // Draws the whole of the current state of the world into the back buffer.
  void Draw();
  // Draws again only the parts that differ from the last frame drawn by it; false when nothing
  // differed (the output is then as it was). Needs a renderer that keeps its picture.
  bool DrawChanges();
  // Forgets what the output holds (a window uncovered, say): the next frame draws everything.
  void Invalidate() { drawnValid_ = false; }
  bool Accelerated() const { return !retained_; }
  const std::string& RendererName() const { return rendererName_; }
  void Present();
  // Draws the current state and reads back the logical screen's part of the output.
  bool Capture(FramePixels& out, std::string& error);
  // Reads back the logical screen's part of the output as the last drawing left it.
  bool ReadFrame(FramePixels& out, std::string& error);
  // Draws the current state and writes it as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Full screen on the desktop's size and back to the window's size before it.
  void ToggleFullscreen();
  bool Fullscreen() const;
  // Recomputes where the logical screen sits in the output from the size the window reports
  // (after a resize or a full-screen switch) and tells Input.
  void RefreshScreenMapping();
  // The letterboxed logical screen, in output pixels.
  Rect Viewport() const { return viewport_; }

  // Names of the sorting layers, bottom first; a layer's value is its index.
  void SetSortingLayers(std::vector<std::string> names) { layers_ = std::move(names); }
  const std::vector<std::string>& SortingLayers() const { return layers_; }
  int SortingLayerValue(std::string_view name) const;

  PictureCache& pictures() { return *pictures_; }
  FontLibrary& fonts() { return *fonts_; }
  // Sprites drawn by the last Draw, after culling what lies off the screen.
  std::size_t DrawnSprites() const { return drawnSprites_; }
  // The parts of the last frame drawn (the world, each interface layer) left out under a layer
  // that covers the whole view, such as the logo.
  std::size_t HiddenSteps() const { return hiddenSteps_; }

 private:
  // A part of the frame drawn in turn: an interface layer, a world picture drawn over the
  // interface, or (neither) the world's pictures.
  struct Step {
    ScreenLayer* layer = nullptr;
    SpriteRenderer* over = nullptr;
  };
  struct Frame {
    const Camera* camera = nullptr;
    Color background = Color::Black();
    std::vector<SpriteRenderer*> sprites;        // in drawing order
    std::vector<SpriteRenderer*> overInterface;  // by screen order, then drawing order
    std::vector<Step> steps;                     // in drawing order
  };
  // The record of a frame drawn from its step `first` on.
  struct Recorded {
    FrameDigest record;
    std::size_t first = 0;
  };
  // Makes the window or the picture in memory, the renderer, the pictures and the fonts.
  void Open(const RenderOptions& options);
  Frame Gather();
  Frame GatherFrom(const World& from) const;
  Frame Arrange(const Camera* camera, const std::vector<SpriteRenderer*>& sprites,
                std::vector<ScreenLayer*> layers) const;
  void DrawFrame(const Frame& frame);
  void NoteShown();
  Recorded Record(const Frame& frame, bool prefetch);
  void LookAhead(const Frame& frame, std::size_t first);
  void AskForHiddenSprites(const Frame& frame);
  void AskForAnimatedSprites(Painter& recorder, const Camera& camera, const GameObject& object,
                             const Animator& animator);
  Painter MakePainter();
  // The whole pixels the logical screen's clip leaves in the output.
  PixelBox ViewBox() const;
  SDL_Surface* PixelTarget();
  PixelBox OutputBox() const;
  std::vector<SpriteRenderer*> Sorted(const std::vector<SpriteRenderer*>& all) const;
  void ClearFrame(Color background, std::optional<PixelBox> area);
  void Compose(Painter& painter, const Frame& frame, std::size_t first, std::size_t end);
  void DrawWholeAgain(const Frame& frame, std::size_t first);
  void DrawWorld(Painter& painter, const Frame& frame);
  void DrawSprite(Painter& painter, const Camera& camera, const SpriteRenderer& s);
  // As the sprite stands, with another picture.
  void DrawSpriteAs(Painter& painter, const Camera& camera, const SpriteRenderer& s,
                    const std::string& picture);

  World& world_;
  std::optional<RenderOptions> pending_;  // the window still to open
  bool shownEarly_ = false;               // ShowNow drew a picture before the scene was built
  double firstShown_ = 0.0;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the picture drawn into when there is no window
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<FontLibrary> fonts_;
  bool drawEveryFrame_ = false;
  bool videoStarted_ = false;
  Rect viewport_{0.0f, 0.0f, kLogicalWidth, kLogicalHeight};
  std::vector<std::string> layers_{"Default"};
  std::size_t drawnSprites_ = 0;
  std::size_t hiddenSteps_ = 0;
  // The scene walk of the last Gather, valid while the world's structure version stays.
  std::vector<SpriteRenderer*> gatheredSprites_;
  std::vector<ScreenLayer*> gatheredLayers_;
  const Camera* gatheredCamera_ = nullptr;
  std::uint64_t gatheredVersion_ = 0;
  bool gatheredValid_ = false;
  bool retained_ = true;
  std::string rendererName_;
  FrameDigest drawn_;             // what DrawChanges left on the screen, call by call
  std::uint64_t drawnFrame_ = 0;  // its background and letterbox
  bool drawnValid_ = false;
  std::uint64_t changesVersion_ = 0;  // the world's structure at the last DrawChanges
  std::size_t changesMade_ = 0;       // textures made by its end
  bool drewBefore_ = false;           // Draw has run
  std::uint64_t drewVersion_ = 0;     // the world's structure then
  bool coveredBefore_ = false;        // the last frame drawn had steps hidden under a cover
  std::size_t madeBefore_ = 0;        // textures made by then
  std::vector<PixelBox> shownAreas_;  // drawn again since the last Present; empty: all of it
  // The steps under a cover whose pictures are asked for, a step a frame, from the top down.
  std::size_t lookAheadFirst_ = 0;
  std::size_t lookAheadNext_ = 0;
  bool hiddenAskedFor_ = false;  // the hidden sprites' pictures, once a cover's steps are done
  int windowedWidth_ = 0;        // the window's size before it went full screen
  int windowedHeight_ = 0;
  int windowedX_ = 0;  // and its place
  int windowedY_ = 0;
};

// The render system of the world, created with `options` when it has none yet. Adds the
// world's Input too when it is missing, so pointer positions follow the letterbox.
RenderSystem& AddRenderSystem(World& world, const RenderOptions& options);

}  // namespace engine
