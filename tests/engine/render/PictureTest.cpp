/*
 * Checks how the size of an SVG is read and rewritten, and how the picture cache rounds sizes and
 * finds ink and opaque areas, all without a window or a renderer. The SVG tests run literal texts
 * through tables of cases. The pixel tests paint ARGB8888 surfaces in memory, so that the right
 * answer is known exactly, and hand them to static functions of the cache. Each surface is made
 * and freed within its own test, so no state passes between tests.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PictureCache.h"
#include "engine/render/SvgSize.h"

namespace {

TEST(SvgSize, ComesFromWidthAndHeightOrTheViewBox) {
  struct Case {
    const char* svg;
    float w;
    float h;
  };
  // The svg tag may follow an XML declaration, percentages give way to the viewBox (300 x 150),
  // and stroke-width must not be taken for width: the last row is 40 wide, not 3.
  const Case cases[] = {
      {R"(<svg width="200" height="100"></svg>)", 200, 100},
      {R"(<?xml version="1.0"?><svg xmlns="x" width='64px' height='32px'/>)", 64, 32},
      {R"(<svg viewBox="0 0 300 150" width="100%" height="100%"></svg>)", 300, 150},
      {R"(<svg stroke-width="3" viewBox="10,10,40,20"></svg>)", 40, 20},
  };
  for (const Case& c : cases) {
    const auto size = engine::ReadSvgSize(c.svg);
    ASSERT_TRUE(size.has_value()) << c.svg;
    EXPECT_FLOAT_EQ(size->x, c.w) << c.svg;
    EXPECT_FLOAT_EQ(size->y, c.h) << c.svg;
  }
  // Half a size is no size: a width without a height, a negative viewBox width and a tag cut off
  // in the middle of an attribute all give nothing.
  for (const char* bad : {"", "<html></html>", R"(<svg width="10"></svg>)",
                          R"(<svg viewBox="0 0 -5 5"></svg>)", "<svg width=\"3\" height"}) {
    EXPECT_FALSE(engine::ReadSvgSize(bad).has_value()) << bad;
  }
}

TEST(SvgSize, AStretchedCopyDrawsItsViewBoxIntoExactlyTheSizeAsked) {
  struct Case {
    const char* svg;
    const char* expected;
  };
  // The old width, height and preserveAspectRatio are replaced, while stroke-width stays. Without
  // a viewBox the old size becomes one, 64 x 32 here, since otherwise the drawing would not scale
  // to the new size.
  const Case cases[] = {
      {R"(<svg width="200" height="100" viewBox="0 0 200 100" stroke-width="3"><g/></svg>)",
       R"(<svg width="50" height="40" preserveAspectRatio="none" viewBox="0 0 200 100" )"
       R"(stroke-width="3"><g/></svg>)"},
      {R"(<?xml version="1.0"?><svg preserveAspectRatio="xMidYMid" width='64px' height='32px'/>)",
       R"(<?xml version="1.0"?><svg width="50" height="40" preserveAspectRatio="none" )"
       R"(viewBox="0 0 64.000000 32.000000" />)"},
  };
  for (const Case& c : cases) {
    const auto stretched = engine::SvgStretchedTo(c.svg, 50, 40);
    ASSERT_TRUE(stretched.has_value()) << c.svg;
    // Attributes removed leave their spaces behind; compare with runs of spaces as one.
    std::string squeezed;
    for (char ch : *stretched)
      if (ch != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += ch;
    EXPECT_EQ(squeezed, c.expected);
  }
  EXPECT_FALSE(engine::SvgStretchedTo("<html></html>", 50, 40).has_value());
}

TEST(PictureCache, RoundedSizesNeverShrinkAndStayWithinSixPercent) {
  int previous = 0;
  for (int px = 1; px <= 4096; ++px) {
    const int r = engine::PictureCache::RoundedSize(px);
    EXPECT_GE(r, px);
    EXPECT_GE(r, previous);
    // Below 32 the slack is one pixel, as px / 16 is then 0 or 1; at 100 it is 6, so 100 to 106
    // pass.
    EXPECT_LE(r, px + std::max(1, px / 16)) << px;
    previous = r;
  }
}

// A large picture drawn in parts must lose no pixel that shows: every pixel with any alpha lies
// in exactly one part, and a mostly inked one is drawn whole.
TEST(PictureCache, ASparsePictureIsDrawnInPartsThatHoldAllItsInk) {
  SDL_Surface* sparse = SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(sparse, nullptr);
  SDL_FillRect(sparse, nullptr, 0);
  // The first and the last pixel of the surface test its edges. All four streaks together ink 126
  // of 240000 pixels.
  const SDL_Rect streaks[] = {{0, 0, 1, 1}, {33, 70, 3, 40}, {599, 399, 1, 1}, {300, 31, 2, 2}};
  for (const SDL_Rect& s : streaks)
    SDL_FillRect(sparse, &s, 0x01FFFFFFu);  // the faintest ink still counts
  const std::vector<engine::PixelBox> parts = engine::PictureCache::InkedParts(*sparse);
  ASSERT_FALSE(parts.empty());
  long long covered = 0;
  for (std::size_t a = 0; a < parts.size(); ++a) {
    covered += static_cast<long long>(parts[a].w) * parts[a].h;
    for (std::size_t b = a + 1; b < parts.size(); ++b)
      EXPECT_FALSE(parts[a].Overlaps(parts[b]));
  }
  // Parts may hold clear pixels too, but fewer than 24000 in total, or drawing in parts would save
  // little.
  EXPECT_LT(covered, 600 * 400 / 10);
  const auto* pixels = static_cast<const Uint32*>(sparse->pixels);
  for (int y = 0; y < sparse->h; ++y) {
    for (int x = 0; x < sparse->w; ++x) {
      // The pitch counts bytes, four to a pixel, and alpha is the top byte.
      if ((pixels[y * sparse->pitch / 4 + x] >> 24) == 0) continue;
      int holders = 0;
      for (const engine::PixelBox& p : parts)
        holders += x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
      EXPECT_EQ(holders, 1) << x << "," << y;
    }
  }
  SDL_FillRect(sparse, nullptr, 0x80FFFFFFu);
  // An empty list stands for drawing the picture whole, which is why the sparse one had to give
  // parts.
  EXPECT_TRUE(engine::PictureCache::InkedParts(*sparse).empty());
  SDL_FreeSurface(sparse);
}

// The cover of a panel: the largest rectangle of wholly opaque pixels, none when a single
// pixel in each row is see-through.
TEST(PictureCache, APicturesCoverIsItsLargestWhollyOpaqueRectangle) {
  struct Case {
    const char* what;
    std::vector<SDL_Rect> opaque;  // filled opaque on a see-through picture of 100 x 80
    engine::PixelBox cover;
  };
  // The areas decide: in the frame 100 x 10 beats 10 x 80, and of the equal top and bottom bars
  // the top one is expected. The L gives 3000 against 2400, the cut panel 6000 against 4800.
  const Case cases[] = {
      {"all of it", {{0, 0, 100, 80}}, {0, 0, 100, 80}},
      {"none", {}, {}},
      {"a frame round a see-through window, its widest side",
       {{0, 0, 100, 10}, {0, 70, 100, 10}, {0, 0, 10, 80}, {90, 0, 10, 80}},
       {0, 0, 100, 10}},
      {"an L, its larger arm", {{0, 0, 30, 80}, {0, 50, 100, 30}}, {0, 50, 100, 30}},
      {"a panel with its corners cut", {{20, 0, 60, 80}, {0, 10, 100, 60}}, {0, 10, 100, 60}},
  };
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(picture, nullptr);
  for (const Case& c : cases) {
    // Alpha 254 proves that only 255 counts as opaque. The fill also wipes the rectangles of the
    // case before, as all cases share one surface.
    SDL_FillRect(picture, nullptr, 0xFEFFFFFFu);  // all but opaque
    for (const SDL_Rect& r : c.opaque)
      SDL_FillRect(picture, &r, 0xFF102030u);
    const engine::PixelBox cover = engine::PictureCache::LargestOpaque(*picture);
    EXPECT_EQ(cover.x, c.cover.x) << c.what;
    EXPECT_EQ(cover.y, c.cover.y) << c.what;
    EXPECT_EQ(cover.w, c.cover.w) << c.what;
    EXPECT_EQ(cover.h, c.cover.h) << c.what;
  }
  SDL_FreeSurface(picture);
}

}  // namespace
