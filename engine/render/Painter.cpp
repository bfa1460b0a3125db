#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/FontLibrary.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Rotation.h"
#include "engine/render/SpannedPixels.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

std::uint32_t Rgb(Color c) {
  return (static_cast<std::uint32_t>(Channel(c.r)) << 16) |
         (static_cast<std::uint32_t>(Channel(c.g)) << 8) | Channel(c.b);
}

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

// The whole pixels a rectangle of output pixels covers, its edges rounded to the nearest.
SDL_Rect Snapped(float x, float y, float w, float h) {
  const int x0 = static_cast<int>(std::lround(x));
  const int y0 = static_cast<int>(std::lround(y));
  return {x0, y0, static_cast<int>(std::lround(x + w)) - x0,
          static_cast<int>(std::lround(y + h)) - y0};
}

// The box of pixels a rectangle of output pixels may touch, a pixel wider on every side for
// rounding and smoothed edges.
PixelBox Around(float x0, float y0, float x1, float y1) {
  const int left = static_cast<int>(std::floor(std::min(x0, x1))) - 2;
  const int top = static_cast<int>(std::floor(std::min(y0, y1))) - 2;
  const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + 2;
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + 2;
  return {left, top, right - left, bottom - top};
}

// Where a glyph of a laid-out text lands, in whole output pixels.
SDL_Rect GlyphRect(Vec2 topLeftPixels, const TextLayout::Placed& placed, const Font::Glyph& glyph) {
  return {static_cast<int>(std::round(topLeftPixels.x + placed.x + std::min(0, glyph.minX))),
          static_cast<int>(std::round(topLeftPixels.y + placed.y)), glyph.width, glyph.height};
}

void AddColour(Digest& d, Color c) {
  d.Value(c.r).Value(c.g).Value(c.b).Value(c.a);
}

}  // namespace

void Painter::LimitTo(std::vector<PixelBox> areas) {
  areas_ = std::move(areas);
}

template <class DrawCall>
void Painter::Emit(Digest& digest, PixelBox box, DrawCall&& draw, PixelBox cover) {
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    digest.Value(c.x).Value(c.y).Value(c.w).Value(c.h);
    box = box.Intersection(Around(c.x, c.y, c.x + c.w, c.y + c.h));
    cover = cover.Intersection(PushedClip());
  }
  if (record_) {
    record_->Add(digest.value(), box, cover);
    return;
  }
  const std::size_t call = drawn_++;
  if (skip_ && call < skip_->calls().size() && skip_->calls()[call].hidden) return;
  if (!areas_) {
    draw();
    return;
  }
  // Within each area, only where no later call of the record covers it.
  const auto later = std::upper_bound(
      laterCovers_.begin(), laterCovers_.end(), call,
      [](std::size_t c, const std::pair<std::size_t, PixelBox>& cover) { return c < cover.first; });
  for (const PixelBox& area : *areas_) {
    if (!box.Overlaps(area)) continue;
    visible_.assign(1, area);
    for (auto c = later; c != laterCovers_.end() && !visible_.empty(); ++c) {
      if (!c->second.Overlaps(area)) continue;
      cut_.clear();
      for (const PixelBox& part : visible_)
        CutAway(part, c->second, cut_);
      visible_.swap(cut_);
    }
    for (const PixelBox& part : visible_) {
      ApplyClip(&part);
      draw();
    }
  }
}

// Emit would draw nothing of the call: what it works out first need not be.
bool Painter::PassesOver() {
  if (record_ || !skip_ || !areas_ || drawn_ >= skip_->calls().size()) return false;
  const FrameDigest::Call& call = skip_->calls()[drawn_];
  if (!call.hidden && std::any_of(areas_->begin(), areas_->end(),
                                  [&](const PixelBox& a) { return a.Overlaps(call.box); }))
    return false;
  ++drawn_;
  return true;
}

// The large covers of the calls that show, in the order of the calls.
void Painter::SkipHidden(const FrameDigest& record) {
  skip_ = &record;
  laterCovers_.clear();
  for (std::size_t i = 0; i < record.calls().size(); ++i) {
    const FrameDigest::Call& call = record.calls()[i];
    if (!call.hidden && call.Covering()) laterCovers_.emplace_back(i, call.cover);
  }
}

Painter::Painter(SDL_Renderer* renderer, PictureCache& pictures, FontLibrary& fonts, float scale,
                 Vec2 offset)
    : renderer_(renderer), pictures_(pictures), fonts_(fonts), scale_(scale), offset_(offset) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Painter::PictureAt(const std::string& path, float pixelWidth, float pixelHeight) {
  return pictures_.Texture(path, std::max(1, static_cast<int>(std::lround(pixelWidth))),
                           std::max(1, static_cast<int>(std::lround(pixelHeight))));
}

// A picture copied whole onto whole pixels: with a texture of the rectangle's own size this is a
// plain copy, and an opaque one is copied without blending. `texture` is the picture's texture
// when it has been looked up for another area of the same call, and becomes the texture drawn.
void Painter::CopyUpright(const std::string& path, SDL_Rect dst, Color c, bool flipX, bool flipY,
                          SDL_Texture*& texture) {
  if (dst.w <= 0 || dst.h <= 0) return;
  if (!texture) texture = pictures_.Texture(path, dst.w, dst.h, flipX, flipY);
  if (!texture) return;
  const bool opaque = pictures_.IsOpaque(texture) && Channel(c.a) == 255;
  Copy(texture, dst, c, !opaque);
}

// A texture tinted by `c` copied unscaled onto `dst`: by the painter itself where it can, else by
// the renderer, a mostly see-through one only where it has ink.
void Painter::Copy(SDL_Texture* texture, SDL_Rect dst, Color c, bool blend) {
  if (target_) {
    if (const SpannedPixels* pixels = pictures_.PixelsOf(texture)) {
      CatchUpRenderer();
      CopyPixels(*pixels, *target_, dst.x, dst.y, CurrentClip(),
                 {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a), blend});
      return;
    }
  }
  Tint(texture, c);
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  ToRenderer();
  const std::vector<PixelBox>* ink = pictures_.InkOf(texture);
  int w = 0, h = 0;
  if (ink) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (!ink || w != dst.w || h != dst.h) {
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    return;
  }
  for (const PixelBox& part : *ink) {
    const SDL_Rect src{part.x, part.y, part.w, part.h};
    const SDL_Rect to{dst.x + part.x, dst.y + part.y, part.w, part.h};
    SDL_RenderCopy(renderer_, texture, &src, &to);
  }
}

// A turned picture from a texture turned beforehand to the nearest step of angle, copied onto
// whole pixels; false when the picture is animated in scale and has no such textures. `texture`
// is as for CopyUpright.
bool Painter::CopyTurned(const std::string& path, SDL_Rect dst, int w, int h, bool mirrored,
                         int turns, Color c, SDL_Texture*& texture) {
  if (!texture) texture = pictures_.Turned(path, w, h, mirrored, turns);
  if (!texture) return false;
  Copy(texture, dst, c, true);
  return true;
}

// Any other drawing of a texture blends: turned corners and triangle edges are see-through.
SDL_Texture* Painter::BlendedPictureAt(const std::string& path, float pixelWidth,
                                       float pixelHeight) {
  SDL_Texture* texture = PictureAt(path, pixelWidth, pixelHeight);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void Painter::FillRect(Rect r, Color c) {
  if (c.a <= 0.0f || PassesOver()) return;
  const Vec2 p = ToPixels({r.x, r.y});
  const SDL_FRect dst{p.x, p.y, r.w * scale_, r.h * scale_};
  Digest digest(record_ != nullptr);
  digest.Value('F').Value(dst.x).Value(dst.y).Value(dst.w).Value(dst.h);
  AddColour(digest, c);
  // An opaque fill of the software renderer's picture is known to cover its pixels.
  const bool covers = target_ && dst.w > 0.0f && dst.h > 0.0f && Channel(c.a) == 255;
  const PixelBox cover = covers ? FilledPixels(dst.x, dst.y, dst.w, dst.h) : PixelBox{};
  Emit(
      digest, Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h),
      [&] {
        const SDL_Color s = ToSdl(c);
        if (target_ && dst.w > 0.0f && dst.h > 0.0f) {
          CatchUpRenderer();
          FillPixels(*target_, FilledPixels(dst.x, dst.y, dst.w, dst.h), CurrentClip(), s.r, s.g,
                     s.b, s.a);
          return;
        }
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        ToRenderer();
        SDL_RenderFillRectF(renderer_, &dst);
      },
      cover);
}

void Painter::DrawPicture(const std::string& path, Rect r, Color c, bool flipX, bool flipY) {
  if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  const Vec2 p = ToPixels({r.x, r.y});
  const SDL_Rect dst = Snapped(p.x, p.y, r.w * scale_, r.h * scale_);
  EmitUpright('P', path, dst, c, flipX, flipY);
}

// An upright copy's record holds only the whole pixels it lands on; `tag` tells the callers
// apart. A large picture drawn opaque covers its opaque part, once it has been made: what lies
// wholly under it need not be drawn.
void Painter::EmitUpright(char tag, const std::string& path, SDL_Rect dst, Color c, bool flipX,
                          bool flipY) {
  if (PassesOver()) return;
  if (prefetch_) Defer({path, dst.w, dst.h, flipX, flipY, std::nullopt});
  Digest digest(record_ != nullptr);
  digest.Value(tag).Add(path).Value(dst.x).Value(dst.y).Value(dst.w).Value(dst.h);
  digest.Value(flipX).Value(flipY);
  AddColour(digest, c);
  PixelBox cover;
  const bool large = dst.w * dst.h >= PictureCache::kLeastCover;
  if (record_ && target_ && large && Channel(c.a) == 255) {
    const PixelBox own = pictures_.CoverOf(path, dst.w, dst.h, flipX, flipY);
    if (!own.Empty()) cover = {dst.x + own.x, dst.y + own.y, own.w, own.h};
  }
  // Drawing, a call whose record has a cover must draw it: a picture that has become animated
  // in scale since it was recorded is drawn from another texture.
  const std::size_t call = drawn_;
  const PixelBox* recorded =
      !record_ && skip_ && call < skip_->calls().size() && !skip_->calls()[call].cover.Empty()
          ? &skip_->calls()[call].cover
          : nullptr;
  Emit(
      digest, Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h),
      [&, texture = static_cast<SDL_Texture*>(nullptr)]() mutable {
        CopyUpright(path, dst, c, flipX, flipY, texture);
        if (!recorded) return;
        const PixelBox own = pictures_.CoverOf(texture);
        const PixelBox drew{dst.x + own.x, dst.y + own.y, own.w, own.h};
        const PixelBox both = drew.Intersection(*recorded);
        if (own.Empty() || both.w != recorded->w || both.h != recorded->h) coversBroken_ = true;
      },
      cover);
}

void Painter::DrawPicturePart(const std::string& path, Rect r, Rect part, Color c) {
  if (c.a <= 0.0f || part.w <= 0.0f || part.h <= 0.0f) return;
  const Vec2 p = ToPixels({r.x, r.y});
  const float w = r.w * scale_;
  const float h = r.h * scale_;
  Digest digest(record_ != nullptr);
  digest.Value('p').Add(path).Value(p.x).Value(p.y).Value(w).Value(h);
  digest.Value(part.x).Value(part.y).Value(part.w).Value(part.h);
  AddColour(digest, c);
  const float x0 = p.x + part.x * w;
  const float y0 = p.y + part.y * h;
  Emit(digest, Around(x0, y0, x0 + part.w * w, y0 + part.h * h), [&] {
    SDL_Texture* texture = BlendedPictureAt(path, w, h);
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(std::lround(part.x * tw)),
                       static_cast<int>(std::lround(part.y * th)),
                       std::max(1, static_cast<int>(std::lround(part.w * tw))),
                       std::max(1, static_cast<int>(std::lround(part.h * th)))};
    const SDL_FRect dst{x0, y0, part.w * w, part.h * h};
    Tint(texture, c);
    ToRenderer();
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  });
}

void Painter::DrawPolygon(const std::string& path, Rect r, std::span<const Vec2> points, Color c) {
  if (c.a <= 0.0f || points.size() < 3) return;
  const Vec2 p = ToPixels({r.x, r.y});
  const float w = r.w * scale_;
  const float h = r.h * scale_;
  Digest digest(record_ != nullptr);
  digest.Value('G').Add(path).Value(p.x).Value(p.y).Value(w).Value(h);
  AddColour(digest, c);
  float x0 = p.x + points[0].x * w, x1 = x0, y0 = p.y + points[0].y * h, y1 = y0;
  for (const Vec2& q : points) {
    digest.Value(q.x).Value(q.y);
    x0 = std::min(x0, p.x + q.x * w);
    x1 = std::max(x1, p.x + q.x * w);
    y0 = std::min(y0, p.y + q.y * h);
    y1 = std::max(y1, p.y + q.y * h);
  }
  Emit(digest, Around(x0, y0, x1, y1), [&] {
    SDL_Texture* texture = nullptr;
    if (!path.empty()) {
      texture = BlendedPictureAt(path, w, h);
      if (!texture) return;
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    const SDL_Color colour = ToSdl(c);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vec2& q : points) {
      vertices.push_back({{p.x + q.x * w, p.y + q.y * h}, colour, {q.x, q.y}});
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    ToRenderer();
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  });
}

void Painter::DrawPictureQuad(const std::string& path, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                              Color c) {
  if (c.a <= 0.0f) return;
  const Vec2 tl = ToPixels(topLeft);
  const Vec2 u = ToPixels(topRight) - tl;    // the picture's x direction
  const Vec2 v = ToPixels(bottomLeft) - tl;  // the picture's y direction
  const float w = u.Length();
  const float h = v.Length();
  if (w < 0.5f || h < 0.5f || PassesOver()) return;
  const bool rectangle = std::fabs(Vec2::Dot(u, v)) <= 1e-3f * w * h;
  if (rectangle && std::fabs(u.y) <= 1e-3f * w && std::fabs(v.x) <= 1e-3f * h) {
    // Upright, perhaps mirrored either way (a half-turn is both). What it draws depends only on
    // the whole pixels it lands on, which is what its record holds.
    const SDL_Rect dst = Snapped(std::min(tl.x, tl.x + u.x), std::min(tl.y, tl.y + v.y), w, h);
    const bool flipX = u.x < 0.0f;
    const bool flipY = v.y < 0.0f;
    EmitUpright('U', path, dst, c, flipX, flipY);
    return;
  }
  // A rectangle, perhaps turned and mirrored: mirrored first, then turned about the centre.
  const bool mirrored = u.x * v.y - u.y * v.x < 0.0f;
  const double angle = std::atan2(-v.x, v.y) * kRad2Deg;
  const Vec2 centre = tl + (u + v) * 0.5f;
  if (rectangle && !pictures_.Animated(path)) {
    // Drawn from a texture turned to the nearest step: its record is that step and its place.
    const int wi = std::max(1, static_cast<int>(std::lround(w)));
    const int hi = std::max(1, static_cast<int>(std::lround(h)));
    const double step = TurnStep(std::hypot(wi, hi));
    const int turns = static_cast<int>(std::lround(std::remainder(angle, 360.0) / step));
    const TurnedSize size = SizeTurned(wi, hi, turns * step);
    const SDL_Rect dst{static_cast<int>(std::lround(centre.x - size.w * 0.5f)),
                       static_cast<int>(std::lround(centre.y - size.h * 0.5f)), size.w, size.h};
    if (prefetch_) Defer({path, wi, hi, mirrored, false, turns});
    Digest digest(record_ != nullptr);
    digest.Value('R').Add(path).Value(wi).Value(hi).Value(mirrored).Value(turns);
    digest.Value(dst.x).Value(dst.y);
    AddColour(digest, c);
    Emit(digest, Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h),
         [&, texture = static_cast<SDL_Texture*>(nullptr)]() mutable {
           if (!CopyTurned(path, dst, wi, hi, mirrored, turns, c, texture))
             CopyTransformed(path, tl, u, v, w, h, angle, mirrored, rectangle, c);
         });
    return;
  }
  Digest digest(record_ != nullptr);
  digest.Value('Q').Add(path).Value(tl.x).Value(tl.y).Value(u.x).Value(u.y).Value(v.x).Value(v.y);
  AddColour(digest, c);
  const Vec2 far = tl + u + v;
  const float x0 = std::min({tl.x, tl.x + u.x, tl.x + v.x, far.x});
  const float x1 = std::max({tl.x, tl.x + u.x, tl.x + v.x, far.x});
  const float y0 = std::min({tl.y, tl.y + u.y, tl.y + v.y, far.y});
  const float y1 = std::max({tl.y, tl.y + u.y, tl.y + v.y, far.y});
  Emit(digest, Around(x0, y0, x1, y1),
       [&] { CopyTransformed(path, tl, u, v, w, h, angle, mirrored, rectangle, c); });
}

// A picture turned or sheared by the renderer itself, from a texture of its size.
void Painter::CopyTransformed(const std::string& path, Vec2 tl, Vec2 u, Vec2 v, float w, float h,
                              double angle, bool mirrored, bool rectangle, Color c) {
  SDL_Texture* texture = BlendedPictureAt(path, w, h);
  if (!texture) return;
  Tint(texture, c);
  ToRenderer();
  if (rectangle) {
    const Vec2 centre = tl + (u + v) * 0.5f;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  // A sheared picture (a stretched part under a turned parent): two textured triangles.
  const SDL_Color white{255, 255, 255, 255};
  const Vec2 br = tl + u + v;
  const Vec2 tr = tl + u;
  const Vec2 bl = tl + v;
  const SDL_Vertex vertices[4] = {{{tl.x, tl.y}, white, {0, 0}},
                                  {{tr.x, tr.y}, white, {1, 0}},
                                  {{br.x, br.y}, white, {1, 1}},
                                  {{bl.x, bl.y}, white, {0, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void Painter::DrawText(const TextLayout& layout, Font& font, Vec2 topLeftPixels, Color c,
                       Font* outline, Color outlineColour) {
  if (c.a <= 0.0f || PassesOver()) return;
  const bool edged = outline && outlineColour.a > 0.0f;
  const int edge = edged ? outline->outline : 0;
  Digest digest(record_ != nullptr);
  digest.Value('T').Value(&font).Value(topLeftPixels.x).Value(topLeftPixels.y).Value(edge);
  AddColour(digest, c);
  if (edged) AddColour(digest, outlineColour);
  digest.Value(layout.digest);
  // Each glyph lands within half a pixel of its place in the layout.
  const float slack = static_cast<float>(edge) + 0.5f;
  const Rect& ink = layout.ink;
  const float x = topLeftPixels.x + ink.x;
  const float y = topLeftPixels.y + ink.y;
  if (record_ && warmGlyphs_) {
    for (const TextLayout::Placed& placed : layout.glyphs) {
      fonts_.ColouredGlyphOf(font, placed.ch, Rgb(c));
      if (edged) fonts_.ColouredGlyphOf(*outline, placed.ch, Rgb(outlineColour));
    }
  }
  Emit(digest, Around(x - slack, y - slack, x + ink.w + slack, y + ink.h + slack),
       [&] { CopyGlyphs(layout, font, topLeftPixels, c, outline, outlineColour); });
}

void Painter::CopyGlyphs(const TextLayout& layout, Font& font, Vec2 topLeftPixels, Color c,
                         Font* outline, Color outlineColour) {
  ToRenderer();
  // Every outline first, so that no edge of a glyph covers its neighbour.
  if (outline && outlineColour.a > 0.0f) {
    for (const TextLayout::Placed& placed : layout.glyphs) {
      const Font::Glyph& glyph = fonts_.GlyphOf(font, placed.ch);
      const Font::Glyph& edge = fonts_.ColouredGlyphOf(*outline, placed.ch, Rgb(outlineColour));
      if (glyph.width <= 0 || !edge.texture) continue;
      // The outline glyph is larger on every side; centred on the plain one, it edges it evenly.
      const SDL_Rect fill = GlyphRect(topLeftPixels, placed, glyph);
      const SDL_Rect dst{fill.x - (edge.width - glyph.width) / 2,
                         fill.y - (edge.height - glyph.height) / 2, edge.width, edge.height};
      SDL_SetTextureAlphaMod(edge.texture, Channel(outlineColour.a));
      SDL_RenderCopy(renderer_, edge.texture, nullptr, &dst);
    }
  }
  const std::uint32_t rgb = Rgb(c);
  for (const TextLayout::Placed& placed : layout.glyphs) {
    const Font::Glyph& glyph = fonts_.ColouredGlyphOf(font, placed.ch, rgb);
    if (!glyph.texture) continue;
    SDL_SetTextureAlphaMod(glyph.texture, Channel(c.a));
    const SDL_Rect dst = GlyphRect(topLeftPixels, placed, glyph);
    SDL_RenderCopy(renderer_, glyph.texture, nullptr, &dst);
  }
}

void Painter::PushClip(Rect r) {
  const Vec2 p = ToPixels({r.x, r.y});
  Rect pixels{p.x, p.y, r.w * scale_, r.h * scale_};
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    const float x0 = std::max(o.x, pixels.x);
    const float y0 = std::max(o.y, pixels.y);
    const float x1 = std::min(o.x + o.w, pixels.x + pixels.w);
    const float y1 = std::min(o.y + o.h, pixels.y + pixels.h);
    pixels = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(pixels);
  ApplyClip();
}

void Painter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

PixelBox Painter::PushedClip() const {
  if (clips_.empty()) return {0, 0, 1 << 30, 1 << 30};
  const Rect& r = clips_.back();
  const int x0 = static_cast<int>(std::floor(r.x));
  const int y0 = static_cast<int>(std::floor(r.y));
  return {x0, y0, std::max(1, static_cast<int>(std::ceil(r.x + r.w)) - x0),
          std::max(1, static_cast<int>(std::ceil(r.y + r.h)) - y0)};
}

void Painter::Defer(PictureWanted wanted) {
  if (record_) wanted_.emplace_back(record_->calls().size(), std::move(wanted));
}

// The pictures of the calls that show first, so that the frame waits only for them; those of
// hidden calls are made while it is drawn, for the frames after.
void Painter::Prefetch(PictureCache& pictures, const Wanted& wanted, const FrameDigest& record) {
  for (const bool hidden : {false, true}) {
    for (const auto& [call, w] : wanted) {
      const bool isHidden = call < record.calls().size() && record.calls()[call].hidden;
      if (isHidden != hidden) continue;
      if (w.turns) {
        pictures.PrefetchTurned(w.path, w.width, w.height, w.flipX, *w.turns);
      } else {
        pictures.Prefetch(w.path, w.width, w.height, w.flipX, w.flipY);
      }
    }
  }
}

void Painter::ApplyClip(const PixelBox* area) {
  if (record_) return;
  // Drawing into areas, each call sets the clip of the area it draws into.
  if (areas_ && !area) return;
  if (clips_.empty() && !area) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    return;
  }
  PixelBox clip = area ? *area : PixelBox{};
  if (!clips_.empty()) clip = area ? PushedClip().Intersection(*area) : PushedClip();
  // An empty clip would mean no clip at all to SDL: a pixel off the screen clips everything.
  const SDL_Rect rect =
      clip.Empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer_, &rect);
  clip_ = clip.Empty() ? PixelBox{} : clip;
  clipped_ = true;
}

PixelBox Painter::CurrentClip() const {
  return clipped_ ? clip_ : PixelBox{0, 0, target_->w, target_->h};
}

// The renderer draws the calls it has queued before the painter writes pixels of its own, so
// that everything lands in the order it was asked for.
void Painter::CatchUpRenderer() {
  if (!rendererBehind_) return;
  SDL_RenderFlush(renderer_);
  rendererBehind_ = false;
}

}  // namespace engine
