#include "engine/render/SpannedPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

#ifdef __SSE2__
// x / 255 of eight 16-bit products of two channels, rounded down, as (x + 1 + x / 256) / 256.
__m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                        8);
}

// The alpha of each of two unpacked pixels in all four of its channels.
__m128i AlphaOf(__m128i pixels) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
}

__m128i Load(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void Store(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

#ifdef __SSE2__
// Works out the first multiple of four of `count` pixels two at a time, by `pair` on their
// channels widened to 16 bits (the source's, the pixel's under it) giving the new channels;
// returns how many pixels it did.
template <class Pair>
int FourAtATime(const std::uint32_t* src, std::uint32_t* dst, int count, Pair pair) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = Load(src + i);
    const __m128i d = Load(dst + i);
    const __m128i lo = pair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = pair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    Store(dst + i, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
  return i;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define CASTLE_AVX2 1
// FadeRow's first multiple of eight pixels with AVX2, eight channels of two pixels in each half
// of a register; returns how many pixels it did.
__attribute__((target("avx2"))) int FadeEightAtATime(std::uint32_t* row, int count,
                                                     std::uint32_t rest, std::uint32_t solid) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi16(1);
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(rest));
  const __m256i add =
      _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(solid & 0xFFFFFFu)), zero);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    auto* at = reinterpret_cast<__m256i*>(row + x);
    const __m256i d = _mm256_loadu_si256(at);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep);
    lo =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, one), _mm256_srli_epi16(lo, 8)), 8);
    hi =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, one), _mm256_srli_epi16(hi, 8)), 8);
    lo = _mm256_add_epi16(lo, add);
    hi = _mm256_add_epi16(hi, add);
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return x;
}

// BlendRow's first multiple of eight pixels with AVX2; returns how many pixels it did.
__attribute__((target("avx2"))) int BlendEightAtATime(const std::uint32_t* src, std::uint32_t* dst,
                                                      int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    auto* at = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(at);
    const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
    const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
    const __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(slo, alo), 8),
        _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, alo)), 8));
    const __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(shi, ahi), 8),
        _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, ahi)), 8));
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return i;
}

// Known before any picture is drawn: the processor's features are read as the program loads.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
// Rows shorter than this are not worth the call.
constexpr int kAvx2Pixels = 16;
#endif

// `count` see-through pixels (no alpha of 0 or 255) blended over `dst` as Blend does.
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int count) {
  int i = 0;
#ifdef CASTLE_AVX2
  if (count >= kAvx2Pixels && kHasAvx2) {
    i = BlendEightAtATime(src, dst, count);
    src += i;
    dst += i;
    count -= i;
    i = 0;
  }
#endif
#ifdef __SSE2__
  const __m128i full = _mm_set1_epi16(255);
  i = FourAtATime(src, dst, count, [&](__m128i s, __m128i d) {
    const __m128i a = AlphaOf(s);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
  });
#endif
  for (; i < count; ++i)
    dst[i] = Blend(src[i], dst[i]);
}

// `count` pixels tinted as Tinted does. Every step is worked out for every pixel: scaling by 255
// and premultiplying by an alpha of 255 leave a channel as it is, and a zero alpha leaves the
// pixel under it, so no pixel needs a case of its own.
void TintRow(const std::uint32_t* src, std::uint32_t* dst, int count, const Tinted& tinted) {
  int i = 0;
#ifdef __SSE2__
  const __m128i full = _mm_set1_epi16(255);
  const auto tr = static_cast<short>(tinted.r), tg = static_cast<short>(tinted.g);
  const auto tb = static_cast<short>(tinted.b);
  const auto ta = static_cast<short>(tinted.blend ? tinted.a : 255);
  const __m128i scale = _mm_set_epi16(ta, tr, tg, tb, ta, tr, tg, tb);
  i = FourAtATime(src, dst, count, [&](__m128i s, __m128i d) {
    const __m128i scaled = Div255(_mm_mullo_epi16(s, scale));
    if (!tinted.blend) return scaled;
    const __m128i a = AlphaOf(scaled);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(scaled, a)),
                         Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  });
#endif
  for (; i < count; ++i)
    dst[i] = tinted(src[i], dst[i]);
}

// A row of pixels keeping (255 - alpha) / 255 of each channel, rounded down, with the
// premultiplied colour `solid` added: x / 255 is (x + 1 + x / 256) / 256 for every product of two
// channels. With SSE2 eight channels are worked out at once; otherwise red and blue side by side
// in one word, their products never reaching each other's bits.

void FadeRow(std::uint32_t* row, int count, std::uint32_t rest, std::uint32_t solid) {
  int x = 0;
#ifdef CASTLE_AVX2
  if (count >= kAvx2Pixels && kHasAvx2) {
    x = FadeEightAtATime(row, count, rest, solid);
    row += x;
    count -= x;
    x = 0;
  }
#endif
#ifdef __SSE2__
  const __m128i keep = _mm_set1_epi16(static_cast<short>(rest));
  const __m128i add =
      _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid & 0xFFFFFFu)), _mm_setzero_si128());
  x = FourAtATime(row, row, count, [&](__m128i, __m128i d) {
    return _mm_add_epi16(Div255(_mm_mullo_epi16(d, keep)), add);
  });
#endif
  for (; x < count; ++x) {
    const std::uint32_t d = row[x];
    std::uint32_t rb = (d & 0xFF00FFu) * rest;
    rb = ((rb + 0x10001u + (rb >> 8 & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t green = ((d >> 8) & 255u) * rest;
    green = (green + 1u + (green >> 8)) >> 8;
    row[x] = ((solid & 0xFFFFFFu) + rb + (green << 8)) | 0xFF000000u;
  }
}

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
        TintRow(src + left, dst + left, box.w, tinted);
      }
      continue;
    }
    const PixelRuns::Run* first = runs.RowBegin(row);
    const PixelRuns::Run* end = runs.RowEnd(row);
    if (first == end) continue;
    if (!plain) {
      // A tinted copy works out the whole inked stretch of the row: its see-through gaps keep
      // the pixels under them.
      const int from = std::max<int>(first->x, left);
      const int to = std::min<int>((end - 1)->x + (end - 1)->length, right);
      if (from < to) TintRow(src + from, dst + from, to - from, tinted);
      continue;
    }
    for (const PixelRuns::Run* run = first; run != end; ++run) {
      const int from = std::max<int>(run->x, left);
      const int to = std::min<int>(run->x + run->length, right);
      if (from >= to) {
        if (run->x >= right) break;
        continue;
      }
      if (run->opaque) {
        std::memcpy(dst + from, src + from, static_cast<std::size_t>(to - from) * 4);
      } else {
        BlendRow(src + from, dst + from, to - from);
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
  for (int y = box.y; y < box.y + box.h; ++y)
    FadeRow(Row(target, y) + box.x, box.w, rest, solid);
}

}  // namespace engine
