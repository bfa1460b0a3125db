/*
 * Checks the engine's own pixel drawing against SDL's software renderer, which supplies the
 * expected result. Pictures of mixed alpha are split into runs per row, and those runs are
 * compared with the alpha of the pixels they cover. For copies and fills, two surfaces start from
 * the same random background, SDL draws on one and the engine on the other, and their colours must
 * then be equal without tolerance. The generators have fixed seeds, so a failing case can be
 * repeated.
 */
#include "engine/render/SpannedPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A picture of rows that mix transparent, opaque and see-through runs of random lengths, with
// random colours under every alpha (the renderer keeps colour under a zero alpha too).
SDL_Surface* MixedPicture(int w, int h, std::mt19937& rng) {
  // The caller owns the surface and has to free it. The format keeps alpha in the top byte, which
  // the shift by 24 below relies on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may be more than four per pixel, so the row is found on a byte
    // pointer before the cast.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w;) {
      // Kind 0 is transparent, 1 opaque, and 2 takes a new alpha for each pixel, which may also
      // happen to be 0 or 255. Neighbouring runs can draw the same kind, so a stretch of one kind
      // can exceed nine pixels.
      const int kind = static_cast<int>(rng() % 3);
      const int length = 1 + static_cast<int>(rng() % 9);
      for (int i = 0; i < length && x < w; ++i, ++x) {
        const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        row[x] = a << 24 | (rng() & 0xFFFFFFu);
      }
    }
  }
  return s;
}

void FillRandom(SDL_Surface& s, std::mt19937& rng) {
  for (int y = 0; y < s.h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x)
      row[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
  }
}

// Leaves out the top byte, which carries no alpha in RGB888, so the comparisons cover colour only.
// Rows are packed without their pitch padding, so two surfaces of one size compare as plain
// vectors.
std::vector<std::uint32_t> Colours(const SDL_Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x)
      out.push_back(row[x] & 0xFFFFFFu);
  }
  return out;
}

TEST(PixelRuns, HoldEveryInkedPixelOnceAndTellOpaqueRunsApart) {
  std::mt19937 rng(7);
  SDL_Surface* picture = MixedPicture(37, 11, rng);
  const engine::PixelRuns runs = engine::PixelRuns::Of(*picture);
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch);
    std::vector<int> kind(static_cast<std::size_t>(picture->w), 0);  // 0 none, 1 opaque, 2 not
    for (const auto* run = runs.RowBegin(y); run != runs.RowEnd(y); ++run)
      for (int x = run->x; x < run->x + run->length; ++x) {
        ASSERT_EQ(kind[static_cast<std::size_t>(x)], 0) << "overlapping runs in row " << y;
        kind[static_cast<std::size_t>(x)] = run->opaque ? 1 : 2;
      }
    for (int x = 0; x < picture->w; ++x) {
      // Alpha 0 must lie in no run, 255 in an opaque run and 1 to 254 in one that is not, so a run
      // can't mix opaque and see-through pixels.
      const std::uint32_t a = row[x] >> 24;
      EXPECT_EQ(kind[static_cast<std::size_t>(x)], a == 0     ? 0
                                                   : a == 255 ? 1
                                                              : 2)
          << "row " << y << " column " << x;
    }
  }
  // This format has no alpha channel, and a picture without one is expected to yield no runs.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGB888);
  EXPECT_TRUE(engine::PixelRuns::Of(*rgb).Empty());
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(picture);
}

// The painter draws pictures itself where the software renderer would: every colour must be the
// renderer's own, for each tint, with and without blending, clipped or cut by the edge, onto
// both kinds of 32-bit surface a window or a screenshot has.
TEST(CopyPixels, GivesTheSoftwareRenderersColoursForEveryTintAndClip) {
  struct Tint {
    std::uint8_t r, g, b, a;
    bool blend;
  };
  // Covers no tint, colour alone, alpha alone, both together and alpha 0, which must leave the
  // background as it was. The last two write without blending, so the colour kept under
  // transparent pixels counts too.
  const Tint tints[] = {{255, 255, 255, 255, true}, {200, 90, 30, 255, true},
                        {255, 255, 255, 128, true}, {60, 255, 17, 77, true},
                        {255, 255, 255, 0, true},   {255, 255, 255, 255, false},
                        {200, 100, 30, 255, false}};
  struct Place {
    int x, y;
    SDL_Rect clip;  // w 0: none
  };
  // The picture is 53 by 29 on a target of 90 by 50: whole at (5, 3), cut at the left and top,
  // then cut at the right and bottom, where it would reach 113 by 59. The fourth place clips
  // inside the picture on all sides, and the last clip lies off the target, so nothing may change.
  const Place places[] = {{5, 3, {0, 0, 0, 0}},
                          {-20, -7, {0, 0, 0, 0}},
                          {60, 30, {0, 0, 0, 0}},
                          {10, 10, {17, 12, 30, 9}},
                          {2, 4, {-5, -5, 1, 1}}};
  std::mt19937 rng(11);
  SDL_Surface* picture = MixedPicture(53, 29, rng);
  // Takes a pointer to the picture's pixels, so the picture is freed only after the last copy.
  engine::SpannedPixels spanned{static_cast<const std::uint32_t*>(picture->pixels), picture->pitch,
                                engine::PixelRuns::Of(*picture)};
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* byRenderer = SDL_CreateRGBSurfaceWithFormat(0, 90, 50, 32, format);
    SDL_Surface* byPainter = SDL_CreateRGBSurfaceWithFormat(0, 90, 50, 32, format);
    ASSERT_TRUE(engine::CanCopyPixelsOnto(*byPainter));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(byRenderer);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    for (const Tint& t : tints) {
      for (const Place& p : places) {
        // A new background for every case keeps one drawing from showing through in the next. It
        // is opaque, so the blit carries its colours over unchanged.
        FillRandom(*byRenderer, rng);
        SDL_BlitSurface(byRenderer, nullptr, byPainter, nullptr);
        SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(texture, t.a);
        SDL_SetTextureBlendMode(texture, t.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const bool clipped = p.clip.w != 0;
        // Passing null switches clipping off; otherwise the rectangle of an earlier place would
        // stay set on the renderer.
        SDL_RenderSetClipRect(renderer, clipped ? &p.clip : nullptr);
        const SDL_Rect dst{p.x, p.y, picture->w, picture->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        // SDL may queue draw commands, so they are flushed before the surface's pixels are read.
        SDL_RenderFlush(renderer);
        const engine::PixelBox clip = clipped
                                          ? engine::PixelBox{p.clip.x, p.clip.y, p.clip.w, p.clip.h}
                                          : engine::PixelBox{0, 0, 90, 50};
        engine::CopyPixels(spanned, *byPainter, p.x, p.y, clip, {t.r, t.g, t.b, t.a, t.blend});
        EXPECT_EQ(Colours(*byPainter), Colours(*byRenderer))
            << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << "," << int(t.a)
            << (t.blend ? " blended" : " written") << " at " << p.x << "," << p.y << " format "
            << SDL_GetPixelFormatName(format);
      }
    }
    // The texture belongs to the renderer and the renderer draws into its surface, so they are
    // released in that order.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(byPainter);
    SDL_FreeSurface(byRenderer);
  }
  SDL_FreeSurface(picture);
}

// Fills land on the pixels the renderer fills for a rectangle given in fractions of pixels, with
// its colours, whether they cover what is there or are laid over it.
TEST(FillPixels, GivesTheSoftwareRenderersPixelsAndColours) {
  struct Fill {
    SDL_FRect rect;
    std::uint8_t r, g, b, a;
  };
  // The cases are fractional edges, a start left of and above the target, a size below one pixel,
  // an overhang at the right and bottom, and the full target. Black at alpha 1 barely changes a
  // channel, so it shows differences in rounding.
  const Fill fills[] = {{{3.6f, 2.2f, 40.7f, 10.1f}, 200, 30, 90, 128},
                        {{-7.5f, -3.9f, 20.2f, 9.9f}, 10, 250, 70, 255},
                        {{60.0f, 40.0f, 0.4f, 0.2f}, 255, 255, 255, 77},
                        {{85.1f, 45.9f, 30.0f, 30.0f}, 0, 0, 0, 1},
                        {{0.0f, 0.0f, 90.0f, 50.0f}, 33, 66, 99, 200}};
  std::mt19937 rng(5);
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* byRenderer = SDL_CreateRGBSurfaceWithFormat(0, 90, 50, 32, format);
    SDL_Surface* byPainter = SDL_CreateRGBSurfaceWithFormat(0, 90, 50, 32, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(byRenderer);
    for (const Fill& f : fills) {
      FillRandom(*byRenderer, rng);
      SDL_BlitSurface(byRenderer, nullptr, byPainter, nullptr);
      // A renderer's draw colour is not blended by default, and the alpha would then have no
      // effect on the fill.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, f.r, f.g, f.b, f.a);
      SDL_RenderFillRectF(renderer, &f.rect);
      SDL_RenderFlush(renderer);
      // The fractional rectangle is first turned into whole pixels, then filled within the
      // target's bounds, so a mismatch can come from either step.
      engine::FillPixels(*byPainter, engine::FilledPixels(f.rect.x, f.rect.y, f.rect.w, f.rect.h),
                         {0, 0, 90, 50}, f.r, f.g, f.b, f.a);
      EXPECT_EQ(Colours(*byPainter), Colours(*byRenderer))
          << "fill " << f.rect.x << "," << f.rect.y << " " << f.rect.w << "x" << f.rect.h
          << " alpha " << int(f.a) << " format " << SDL_GetPixelFormatName(format);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(byPainter);
    SDL_FreeSurface(byRenderer);
  }
}

}  // namespace
