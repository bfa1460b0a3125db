#include <gtest/gtest.h>

#include "engine/render/PictureCache.h"
#include "engine/render/SvgSize.h"

namespace {

TEST(SvgSize, ComesFromWidthAndHeightOrTheViewBox) {
  struct Case {
    const char* svg;
    float w;
    float h;
  };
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
  for (const char* bad : {"", "<html></html>", R"(<svg width="10"></svg>)",
                          R"(<svg viewBox="0 0 -5 5"></svg>)", "<svg width=\"3\" height"}) {
    EXPECT_FALSE(engine::ReadSvgSize(bad).has_value()) << bad;
  }
}

TEST(PictureCache, RoundedSizesNeverShrinkAndStayWithinSixPercent) {
  int previous = 0;
  for (int px = 1; px <= 4096; ++px) {
    const int r = engine::PictureCache::RoundedSize(px);
    EXPECT_GE(r, px);
    EXPECT_GE(r, previous);
    EXPECT_LE(r, px + std::max(1, px / 16)) << px;
    previous = r;
  }
}

}  // namespace
