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

TEST(SvgSize, AStretchedCopyDrawsItsViewBoxIntoExactlyTheSizeAsked) {
  struct Case {
    const char* svg;
    const char* expected;
  };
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
    EXPECT_LE(r, px + std::max(1, px / 16)) << px;
    previous = r;
  }
}

}  // namespace
