#include "engine/render/SpannedPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {

const std::uint32_t* Row(const std::uint32_t* pixels, int pitch, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
}

std::uint32_t* Row(SDL_Surface& surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// A see-through pixel over another, as the software renderer blends an untinted copy: each
// channel is src * alpha / 256 plus dst * (255 - alpha) / 256, both rounded down. Red and blue
// are worked out side by side in one word: neither product reaches the other's bits.
std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  const std::uint32_t rest = 255 - a;
  const std::uint32_t rb =
      (((s & 0xFF00FFu) * a) >> 8 & 0xFF00FFu) + (((d & 0xFF00FFu) * rest) >> 8 & 0xFF00FFu);
  const std::uint32_t g =
      (((s & 0xFF00u) * a) >> 8 & 0xFF00u) + (((d & 0xFF00u) * rest) >> 8 & 0xFF00u);
  return 0xFF000000u | rb | g;
}

// A tinted pixel, as the software renderer draws it: the channels scaled by the tint, then for
// a blended copy premultiplied by the alpha and laid over the pixel there.
struct Tinted {
  explicit Tinted(CopyTint t)
      : r(t.r),
        g(t.g),
        b(t.b),
        a(t.a),
        colour(t.r != 255 || t.g != 255 || t.b != 255),
        blend(t.blend) {}
  std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const {
    std::uint32_t sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if (colour) {
      sr = sr * r / 255;
      sg = sg * g / 255;
      sb = sb * b / 255;
    }
    if (!blend) return 0xFF000000u | sr << 16 | sg << 8 | sb;
    if (a != 255) sa = sa * a / 255;
    if (sa == 0) return d;
    if (sa < 255) {
      sr = sr * sa / 255;
      sg = sg * sa / 255;
      sb = sb * sa / 255;
    }
    const std::uint32_t rest = 255 - sa;
    const std::uint32_t dr = sr + rest * ((d >> 16) & 255) / 255;
    const std::uint32_t dg = sg + rest * ((d >> 8) & 255) / 255;
    const std::uint32_t db = sb + rest * (d & 255) / 255;
    return 0xFF000000u | dr << 16 | dg << 8 | db;
  }
  std::uint32_t r, g, b, a;
  bool colour;
  bool blend;
};

bool Plain(CopyTint t) {
  return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

}  // namespace

PixelRuns PixelRuns::Of(const SDL_Surface& surface) {
  PixelRuns runs;
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 ||
      surface.w > std::numeric_limits<std::uint16_t>::max())
    return runs;
  runs.width_ = surface.w;
  runs.height_ = surface.h;
  runs.rows_.reserve(static_cast<std::size_t>(surface.h) + 1);
  const auto* pixels = static_cast<const std::uint32_t*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    runs.rows_.push_back(static_cast<std::uint32_t>(runs.runs_.size()));
    const std::uint32_t* row = Row(pixels, surface.pitch, y);
    for (int x = 0; x < surface.w;) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      const int start = x;
      while (x < surface.w && row[x] >> 24 != 0 && (row[x] >> 24 == 255) == opaque)
        ++x;
      runs.runs_.push_back(
          {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x - start), opaque});
    }
  }
  runs.rows_.push_back(static_cast<std::uint32_t>(runs.runs_.size()));
  return runs;
}

bool CanCopyPixelsOnto(const SDL_Surface& target) {
  const SDL_PixelFormat& f = *target.format;
  return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000u && f.Gmask == 0xFF00u && f.Bmask == 0xFFu;
}

void CopyPixels(const SpannedPixels& picture, SDL_Surface& target, int x, int y, PixelBox clip,
                CopyTint tint) {
  const PixelRuns& runs = picture.runs;
  const PixelBox box = PixelBox{x, y, runs.width(), runs.height()}.Intersection(clip).Intersection(
      {0, 0, target.w, target.h});
  if (box.Empty() || runs.Empty()) return;
  const int left = box.x - x;  // the first column of the picture drawn
  const int right = left + box.w;
  const bool plain = Plain(tint);
  const Tinted tinted(tint);
  for (int row = box.y - y; row < box.y - y + box.h; ++row) {
    const std::uint32_t* src = Row(picture.pixels, picture.pitch, row);
    std::uint32_t* dst = Row(target, y + row) + x;
    if (!tint.blend) {
      // Written as it is, see-through pixels too.
      if (plain) {
        std::memcpy(dst + left, src + left, static_cast<std::size_t>(box.w) * 4);
      } else {
        for (int i = left; i < right; ++i)
          dst[i] = tinted(src[i], dst[i]);
      }
      continue;
    }
    for (const PixelRuns::Run* run = runs.RowBegin(row); run != runs.RowEnd(row); ++run) {
      const int from = std::max<int>(run->x, left);
      const int to = std::min<int>(run->x + run->length, right);
      if (from >= to) {
        if (run->x >= right) break;
        continue;
      }
      if (!plain) {
        for (int i = from; i < to; ++i)
          dst[i] = tinted(src[i], dst[i]);
      } else if (run->opaque) {
        std::memcpy(dst + from, src + from, static_cast<std::size_t>(to - from) * 4);
      } else {
        for (int i = from; i < to; ++i)
          dst[i] = Blend(src[i], dst[i]);
      }
    }
  }
}

PixelBox FilledPixels(float x, float y, float w, float h) {
  return {static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1),
          std::max(static_cast<int>(h), 1)};
}

void FillPixels(SDL_Surface& target, PixelBox box, PixelBox clip, std::uint8_t r, std::uint8_t g,
                std::uint8_t b, std::uint8_t a) {
  box = box.Intersection(clip).Intersection({0, 0, target.w, target.h});
  if (box.Empty()) return;
  // The colour is premultiplied once; each pixel keeps (255 - alpha) / 255 of its own.
  const std::uint32_t rest = 255u - a;
  const std::uint32_t pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
  const std::uint32_t solid = 0xFF000000u | pr << 16 | pg << 8 | pb;
  if (a == 255) {
    for (int y = box.y; y < box.y + box.h; ++y)
      std::fill(Row(target, y) + box.x, Row(target, y) + box.x + box.w, solid);
    return;
  }
  // What each value of a channel becomes, worked out once for the whole fill.
  std::uint32_t red[256], green[256], blue[256];
  for (std::uint32_t v = 0; v < 256; ++v) {
    const std::uint32_t kept = rest * v / 255u;
    red[v] = 0xFF000000u | (kept + pr) << 16;
    green[v] = (kept + pg) << 8;
    blue[v] = kept + pb;
  }
  for (int y = box.y; y < box.y + box.h; ++y) {
    std::uint32_t* row = Row(target, y);
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::uint32_t d = row[x];
      row[x] = red[(d >> 16) & 255] | green[(d >> 8) & 255] | blue[d & 255];
    }
  }
}

}  // namespace engine
