/*
 * Checks partly filled images twice over: the polygon for a radial fill by its geometry, and the
 * drawn image by counting lit pixels in a captured frame. The pixel tests set fill properties on a
 * 200 x 200 image at the centre of the screen, and LitQuarters captures a new frame on each call,
 * so a change to the image shows in the next count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RadialFill.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

// Shoelace formula: sums the cross products of neighbouring corners, joining the last to the first
// by the modulo. The sign depends on the winding, which differs between clockwise and
// counter-clockwise fans, so it is dropped.
float Area(const std::vector<engine::Vec2>& fan) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < fan.size(); ++i) {
    const engine::Vec2 a = fan[i];
    const engine::Vec2 b = fan[(i + 1) % fan.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

TEST(RadialFill, TurnsThroughTheFilledShareOfAFullTurn) {
  // Start angles in degrees, indexed by the number that is cast to RadialOrigin below; they depend
  // on the order of that enum.
  constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  for (const float amount : {0.1f, 0.125f, 0.25f, 0.4f, 0.5f, 0.75f, 0.9f, 1.0f}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (const bool clockwise : {true, false}) {
        const auto fan =
            engine::RadialFillPolygon(amount, static_cast<engine::RadialOrigin>(origin), clockwise);
        ASSERT_GE(fan.size(), 3u);
        // The last edge point lies at the filled angle from the start (y up for the angle).
        const engine::Vec2 end = fan.back();
        // The polygon lies in a unit square with y down and its centre at (0.5, 0.5), so y is
        // flipped here. For a quarter clockwise from the top the wanted angle is 90 - 90 = 0, the
        // middle of the right side. Taking the remainder by 360 makes angles a whole turn apart
        // count as equal.
        const float angle = std::atan2(0.5f - end.y, end.x - 0.5f) * engine::kRad2Deg;
        const float wanted = kStart[origin] + (clockwise ? -360.0f : 360.0f) * amount;
        const float diff = std::remainder(angle - wanted, 360.0f);
        EXPECT_NEAR(diff, 0.0f, 1e-3f) << amount << " " << origin << " " << clockwise;
        // On the eighths of a turn the pie covers exactly that share of the square.
        if (std::fmod(amount * 8.0f, 1.0f) == 0.0f) {
          // Elsewhere, as at 0.1 or 0.4, the square's corners make the covered area differ from
          // the share of the turn, so just the angle is checked there.
          EXPECT_NEAR(Area(fan), amount, 1e-4f) << amount << " " << origin << " " << clockwise;
        }
      }
    }
  }
  EXPECT_TRUE(engine::RadialFillPolygon(0.0f, engine::RadialOrigin::kTop, true).empty());
}

class ImageFillTest : public ui_test::InterfaceFixture, public ::testing::Test {
 protected:
  ImageFillTest() {
    // A black background, so that lit pixels come from the image.
    world_.CreateObject("Camera").AddComponent<engine::Camera>().backgroundColor =
        engine::Color::Black();
    render_ = &engine::AddRenderSystem(world_, {});
  }

  // How many pixels of each quarter of the 200 x 200 image at the centre are lit:
  // upper-left, upper-right, lower-left, lower-right.
  std::array<int, 4> LitQuarters() {
    engine::FramePixels f;
    std::string error;
    EXPECT_TRUE(render_->Capture(f, error)) << error;
    std::array<int, 4> lit{};
    for (int y = 260; y < 460; ++y) {
      for (int x = 540; x < 740; ++x) {
        // Counts a pixel whose lowest colour byte is above half. Rows run downwards, so y >= 360
        // picks the lower pair and x >= 640 the right one: (700, 300) adds to index 1,
        // upper-right.
        if ((f.At(x, y) & 0xFFu) > 127) ++lit[(y >= 360 ? 2 : 0) + (x >= 640 ? 1 : 0)];
      }
    }
    return lit;
  }

  engine::RenderSystem* render_ = nullptr;
};

TEST_F(ImageFillTest, RadialFillAtAQuarterDrawsOneQuarter) {
  auto& image = Box("Cooldown", 640, 360, 200, 200).AddComponent<engine::Image>();
  image.type = engine::Image::Type::kFilled;
  image.fillMethod = engine::Image::FillMethod::kRadial360;
  image.fillOrigin = static_cast<int>(engine::RadialOrigin::kTop);
  image.fillClockwise = true;
  image.fillAmount = 0.25f;
  const auto lit = LitQuarters();
  EXPECT_EQ(lit[0], 0);
  EXPECT_GT(lit[1], 9700);  // of 10,000, give or take the edges
  EXPECT_EQ(lit[2], 0);
  EXPECT_EQ(lit[3], 0);
  // Half a turn the other way from the top covers the left side, quarters 0 and 2.
  image.fillClockwise = false;
  image.fillAmount = 0.5f;
  const auto half = LitQuarters();
  EXPECT_GT(half[0], 9700);
  EXPECT_GT(half[2], 9700);
  EXPECT_LT(half[1] + half[3], 300);
}

TEST_F(ImageFillTest, BarFillsGrowFromTheirOrigin) {
  auto& image = Box("Bar", 640, 360, 200, 200).AddComponent<engine::Image>();
  image.type = engine::Image::Type::kFilled;
  image.fillMethod = engine::Image::FillMethod::kHorizontal;
  image.fillAmount = 0.5f;
  auto lit = LitQuarters();
  // Exact, unlike the radial counts: the fill ends at x = 640, on a pixel boundary, and lights two
  // quarters of 100 x 100. The origin is left at its default, which fills from the left here and
  // from the bottom below.
  EXPECT_EQ(lit[0] + lit[2], 20000);
  EXPECT_EQ(lit[1] + lit[3], 0);
  image.fillMethod = engine::Image::FillMethod::kVertical;
  lit = LitQuarters();
  EXPECT_EQ(lit[2] + lit[3], 20000);
  EXPECT_EQ(lit[0] + lit[1], 0);
}

}  // namespace
