#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

class ScaleTest : public ui_test::InterfaceFixture, public ::testing::Test {
 protected:
  ScaleTest() {
    world_.CreateObject("Camera").AddComponent<engine::Camera>().backgroundColor =
        engine::Color::Black();
    render_ = &engine::AddRenderSystem(world_, {});
  }
  // The box of the lit pixels of the frame (y down), as {x0, y0, x1, y1}, x1 and y1 past the end.
  std::array<int, 4> Lit(std::uint32_t mask) {
    engine::FramePixels f;
    std::string error;
    EXPECT_TRUE(render_->Capture(f, error)) << error;
    std::array<int, 4> box{f.width, f.height, 0, 0};
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        if ((f.At(x, y) & mask) == 0) continue;
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
               std::max(box[3], y + 1)};
      }
    }
    return box;
  }
  engine::RenderSystem* render_ = nullptr;
};

// A button shrunk by its transform (the pressed look) shows smaller about its pivot, takes its
// children with it, and is hit only where it shows.
TEST_F(ScaleTest, ATransformScaleShrinksWhatAnObjectShowsAndWhereItIsHit) {
  engine::GameObject& button = Box("Button", 640, 360, 200, 100);
  auto& backdrop = button.AddComponent<engine::Image>();
  backdrop.color = {1.0f, 0.0f, 0.0f, 1.0f};
  auto& clicked = button.AddComponent<engine::Button>();
  int clicks = 0;
  clicked.AddListener([&] { ++clicks; });
  // A child in the button's upper-right quarter, its pivot at its own lower-left corner.
  engine::GameObject& badge = Box("Badge", 100, 50, 100, 50, &button);
  badge.GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.0f};
  badge.AddComponent<engine::Image>().color = {0.0f, 0.0f, 1.0f, 1.0f};
  badge.GetComponent<engine::Image>()->raycastTarget = false;

  EXPECT_EQ(Lit(0xFF0000u), (std::array<int, 4>{540, 310, 740, 410}));
  EXPECT_EQ(Lit(0x0000FFu), (std::array<int, 4>{640, 310, 740, 360}));

  // Scaled about the centre; a parent pivot at its lower-left corner scales from there.
  struct Case {
    engine::Vec2 pivot;
    engine::Vec2 scale;
    std::array<int, 4> red, blue;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {590, 335, 690, 385}, {640, 335, 690, 360}},
      {{0.0f, 0.0f}, {0.5f, 0.5f}, {540, 360, 640, 410}, {590, 360, 640, 385}},
      {{0.5f, 0.5f}, {1.5f, 1.0f}, {490, 310, 790, 410}, {640, 310, 790, 360}},
  };
  for (const Case& c : cases) {
    button.GetComponent<engine::RectTransform>()->pivot = c.pivot;
    // The pivot moves the layout too: keep the rectangle where it was.
    button.GetComponent<engine::RectTransform>()->anchoredPosition = {540 + 200 * c.pivot.x,
                                                                      310 + 100 * c.pivot.y};
    button.transform().SetLocalScale(c.scale);
    EXPECT_EQ(Lit(0xFF0000u), c.red) << c.pivot.x << " " << c.scale.x;
    EXPECT_EQ(Lit(0x0000FFu), c.blue) << c.pivot.x << " " << c.scale.x;
  }

  button.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  button.GetComponent<engine::RectTransform>()->anchoredPosition = {640, 360};
  button.transform().SetLocalScale({0.5f, 0.5f});
  Tap(550, 360);  // inside the laid-out rectangle, outside the shrunk one
  EXPECT_EQ(clicks, 0);
  Tap(600, 360);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
