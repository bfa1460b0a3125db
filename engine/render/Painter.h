#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDigest.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class Camera;
class PictureCache;
class FontLibrary;
struct Font;
struct TextLayout;

// Draws on the logical screen: 1280 x 720 units with y down, mapped into the letterboxed part
// of the output. Pictures are rasterised at the output pixel size they cover; upright ones are
// placed on whole pixels so that they are copied without scaling.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, PictureCache& pictures, FontLibrary& fonts, float scale,
          Vec2 offset);

  PictureCache& pictures() const { return pictures_; }
  // The world camera of the frame being drawn, or nullptr.
  const Camera* camera() const { return camera_; }
  void SetCamera(const Camera* camera) { camera_ = camera; }
  FontLibrary& fonts() const { return fonts_; }
  // Output pixels per logical unit.
  float Scale() const { return scale_; }
  Vec2 ToPixels(Vec2 logical) const { return offset_ + logical * scale_; }

  void FillRect(Rect r, Color c);
  void DrawPicture(const std::string& path, Rect r, Color c, bool flipX = false,
                   bool flipY = false);
  // Only `part` of the picture (fractions of it, y down) into the matching part of `r`.
  void DrawPicturePart(const std::string& path, Rect r, Rect part, Color c);
  // A convex polygon given in fractions of `r` (y down) filled with the picture, or with the
  // colour alone when `path` is empty; the picture maps onto the whole of `r`.
  void DrawPolygon(const std::string& path, Rect r, std::span<const Vec2> points, Color c);
  // The picture onto a parallelogram: corners top-left, top-right and bottom-left of the
  // picture, in logical units.
  void DrawPictureQuad(const std::string& path, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                       Color c);
  // Text laid out in `font`, with the layout's origin at `topLeft` in output pixels. With an
  // outline face (the same face opened with an outline) the text is edged in `outlineColour`.
  void DrawText(const TextLayout& layout, Font& font, Vec2 topLeftPixels, Color c,
                Font* outline = nullptr, Color outlineColour = {});

  // Clipping to a logical rectangle, nested: each push narrows the last one.
  void PushClip(Rect r);
  void PopClip();

  // From now on the calls are recorded into `record` (see FrameDigest) and nothing is drawn;
  // with `prefetch` the pictures they would draw that are not made yet are noted, for
  // PrefetchWanted to start rasterising them on worker threads.
  void RecordInto(FrameDigest& record, bool prefetch = true) {
    record_ = &record;
    prefetch_ = prefetch;
  }
  // A picture a recorded call would draw: upright, or turned by `turns` steps.
  struct PictureWanted {
    std::string path;
    int width = 0;
    int height = 0;
    bool flipX = false;
    bool flipY = false;
    std::optional<int> turns;
  };
  // The pictures noted, each with the index of the call in the record that wants it.
  using Wanted = std::vector<std::pair<std::size_t, PictureWanted>>;
  Wanted TakeWanted() { return std::move(wanted_); }
  // Starts rasterising the pictures wanted by the calls of a complete record (its hidden calls
  // marked), those of the calls that show first.
  static void Prefetch(PictureCache& pictures, const Wanted& wanted, const FrameDigest& record);
  // Recording, the glyphs of the texts are drawn in their colours beforehand, so that a later
  // frame only copies them (while a cover hides what will show next).
  void WarmGlyphs() { warmGlyphs_ = true; }
  // Drawing, the calls that `record` (of the same frame, in the same order) marks hidden are
  // left out, and drawing into areas a call is drawn only where no later call of it covers the
  // area (the sky under the hills).
  void SkipHidden(const FrameDigest& record);
  // Whether this pass draws the same state as the pass run just before it in the same frame (a
  // recording pass, then a drawing one): what that pass worked out, such as the interface's
  // layout, still holds.
  bool Repeats() const { return repeats_; }
  void SetRepeats(bool repeats) { repeats_ = repeats; }
  // From now on only the calls that touch one of `areas` (output pixels, not overlapping each
  // other) draw, once into each area they touch, clipped to it.
  void LimitTo(std::vector<PixelBox> areas);
  // Whether a call drawn did not cover what its record (given to SkipHidden) said it covers, so
  // that calls left out under it may show: the frame is to be drawn again without leaving any
  // out.
  bool CoversBroken() const { return coversBroken_; }
  // The software renderer's own picture, which the painter may then copy pictures into itself
  // (with the renderer's colours, faster than it): nullptr, or a surface CanCopyPixelsOnto takes.
  void CopyPixelsInto(SDL_Surface* target) { target_ = target; }

 private:
  // Records the call, or runs `draw` once for the whole output or once for each area it touches
  // with the clip set to that area.
  template <class DrawCall>
  void Emit(Digest& digest, PixelBox box, DrawCall&& draw, PixelBox cover = {});
  void Defer(PictureWanted wanted);
  // Drawing into areas, a call that is to be emitted next and that its record marks hidden or
  // that touches none of the areas is counted as emitted and passed over: true.
  bool PassesOver();
  // The whole pixels the pushed clips leave, or all of them.
  PixelBox PushedClip() const;
  // The clip of the pushed clips, narrowed to `area` when given.
  void ApplyClip(const PixelBox* area = nullptr);
  SDL_Texture* PictureAt(const std::string& path, float pixelWidth, float pixelHeight);
  SDL_Texture* BlendedPictureAt(const std::string& path, float pixelWidth, float pixelHeight);
  bool CopyTurned(const std::string& path, SDL_Rect dst, int w, int h, bool mirrored, int turns,
                  Color c, SDL_Texture*& texture);
  void CopyUpright(const std::string& path, SDL_Rect dst, Color c, bool flipX, bool flipY,
                   SDL_Texture*& texture);
  void EmitUpright(char tag, const std::string& path, SDL_Rect dst, Color c, bool flipX,
                   bool flipY);
  void Copy(SDL_Texture* texture, SDL_Rect dst, Color c, bool blend);
  // Before the renderer draws anything / before the painter writes pixels itself.
  void ToRenderer() { rendererBehind_ = true; }
  void CatchUpRenderer();
  // The clip of the painter's own pixel writes: the one last applied, or the whole target.
  PixelBox CurrentClip() const;
  void CopyTransformed(const std::string& path, Vec2 tl, Vec2 u, Vec2 v, float w, float h,
                       double angle, bool mirrored, bool rectangle, Color c);
  void CopyGlyphs(const TextLayout& layout, Font& font, Vec2 topLeftPixels, Color c, Font* outline,
                  Color outlineColour);

  SDL_Renderer* renderer_ = nullptr;
  PictureCache& pictures_;
  FontLibrary& fonts_;
  float scale_ = 1.0f;
  Vec2 offset_{};
  std::vector<Rect> clips_;  // in output pixels
  const Camera* camera_ = nullptr;
  FrameDigest* record_ = nullptr;
  std::optional<std::vector<PixelBox>> areas_;
  bool repeats_ = false;
  bool prefetch_ = false;
  bool warmGlyphs_ = false;
  SDL_Surface* target_ = nullptr;
  PixelBox clip_{};             // the clip last applied, in output pixels
  bool clipped_ = false;        // whether there is one
  bool rendererBehind_ = true;  // the renderer may hold calls it has not drawn yet
  Wanted wanted_;
  const FrameDigest* skip_ = nullptr;
  std::vector<std::pair<std::size_t, PixelBox>> laterCovers_;  // of `skip_`, by call
  std::vector<PixelBox> visible_, cut_;                        // of an area, drawing a call
  std::size_t drawn_ = 0;                                      // calls emitted while drawing
  bool coversBroken_ = false;
};

}  // namespace engine
