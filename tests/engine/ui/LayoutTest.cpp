/*
 * Checks where anchors, line groups and grids put rectangles, against positions worked out by
 * hand. The tests build objects under the canvas, call canvas_->Layout() to compute the
 * rectangles, and read them back through RectOf. Results are in canvas units, with x and y at the
 * lower-left corner. Changing a layout property needs another Layout() before the rectangles are
 * read.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

class LayoutTest : public ui_test::InterfaceFixture, public ::testing::Test {
 protected:
  // The path is relative to the canvas and must name an object that has a RectTransform.
  engine::Rect RectOf(const std::string& path) {
    return world_.Find("Canvas/" + path)->GetComponent<engine::RectTransform>()->rect();
  }
};

TEST_F(LayoutTest, AnchorsAndOffsetsPlaceARectInItsParent) {
  engine::GameObject& panel = Box("Panel", 640, 360, 400, 600);
  engine::GameObject& list = world_.CreateObject("List", &panel);
  auto& rt = list.AddComponent<engine::RectTransform>();
  // Stretched across the panel's width and pinned to its middle height. The panel spans x 440..840
  // and y 60..660, so the list gets x 440, width 400, and vertical offsets that count from y 360.
  rt.SetAnchors({0, 0.5f}, {1, 0.5f});
  rt.pivot = {0.5f, 0.5f};
  // Lower and upper edges above their anchors, as a store panel's scroll positions set them.
  rt.SetOffsetMin({0, 62.495f});
  rt.SetOffsetMax({0, 240.905f});
  canvas_->Layout();
  const engine::Rect r = RectOf("Panel/List");
  EXPECT_FLOAT_EQ(r.x, 440.0f);
  EXPECT_FLOAT_EQ(r.w, 400.0f);
  EXPECT_NEAR(r.y, 360.0f + 62.495f, 1e-3f);
  EXPECT_NEAR(r.y + r.h, 360.0f + 240.905f, 1e-3f);
  // The offsets are read back too, since they have to survive the conversion to position and size.
  EXPECT_NEAR(rt.offsetMin().y, 62.495f, 1e-4f);
  EXPECT_NEAR(rt.offsetMax().y, 240.905f, 1e-4f);
}

TEST_F(LayoutTest, LinesOfChildrenFollowSpacingPaddingAndAlignment) {
  struct Case {
    bool vertical;
    engine::Alignment alignment;
    engine::Vec2 first;  // lower-left corner of the first child
    engine::Vec2 second;
  };
  // The group spans x 340..940 and y 160..560; children are 100 x 50; padding 10, spacing 20.
  const Case cases[] = {
      {true, engine::Alignment::kUpperLeft, {350, 500}, {350, 430}},
      {true, engine::Alignment::kMiddleCenter, {590, 370}, {590, 300}},
      {true, engine::Alignment::kLowerRight, {830, 240}, {830, 170}},
      {false, engine::Alignment::kUpperLeft, {350, 500}, {470, 500}},
      {false, engine::Alignment::kLowerRight, {710, 170}, {830, 170}},
  };
  // Middle centre, for example: the two children and the gap take 50 + 20 + 50 = 120 of the 380
  // left inside the padding, so 130 stays free above and below. The top is then 550 - 130 = 420,
  // which puts the first child at y 370 and the second at 300.
  for (const Case& c : cases) {
    engine::GameObject& group = Box("Group", 640, 360, 600, 400);
    engine::LinearLayoutGroup* line = nullptr;
    if (c.vertical) {
      line = &group.AddComponent<engine::VerticalLayoutGroup>();
    } else {
      line = &group.AddComponent<engine::HorizontalLayoutGroup>();
    }
    line->padding = {10, 10, 10, 10};
    line->spacing = 20;
    line->childAlignment = c.alignment;
    Box("A", 0, 0, 100, 50, &group);
    // An inactive child between the two takes neither room nor spacing; if it did, B would lie 70
    // lower in a column or 120 further along in a row.
    Box("Hidden", 0, 0, 100, 50, &group).SetActive(false);
    Box("B", 0, 0, 100, 50, &group);
    canvas_->Layout();
    const engine::Rect a = RectOf("Group/A");
    const engine::Rect b = RectOf("Group/B");
    EXPECT_NEAR(a.x, c.first.x, 1e-3f) << static_cast<int>(c.alignment) << c.vertical;
    EXPECT_NEAR(a.y, c.first.y, 1e-3f) << static_cast<int>(c.alignment) << c.vertical;
    EXPECT_NEAR(b.x, c.second.x, 1e-3f) << static_cast<int>(c.alignment) << c.vertical;
    EXPECT_NEAR(b.y, c.second.y, 1e-3f) << static_cast<int>(c.alignment) << c.vertical;
    world_.Destroy(group);
    // The next case reuses the name Group and RectOf looks objects up by path, so the old one has
    // to be gone by then.
    world_.Frame(0.0);
  }
}

TEST_F(LayoutTest, AGridFillsRowsAndAlignsItsBlock) {
  engine::GameObject& g = Box("Grid", 640, 360, 500, 400);  // x 390..890, y 160..560
  auto& grid = g.AddComponent<engine::GridLayoutGroup>();
  // The cell size replaces the children's own 10 x 10, which the width check on C4 confirms.
  grid.cellSize = {100, 100};
  grid.spacing = {10, 10};
  for (int i = 0; i < 5; ++i)
    Box("C" + std::to_string(i), 0, 0, 10, 10, &g);
  canvas_->Layout();
  // Flexible: four columns fit in 500 (4 * 100 + 3 * 10 = 430).
  EXPECT_FLOAT_EQ(RectOf("Grid/C0").x, 390.0f);
  // Rows fill from the top: 560 - 100 = 460. The fifth child starts the second row, 100 + 10
  // lower, at 350.
  EXPECT_FLOAT_EQ(RectOf("Grid/C0").y, 460.0f);
  EXPECT_FLOAT_EQ(RectOf("Grid/C3").x, 720.0f);
  EXPECT_FLOAT_EQ(RectOf("Grid/C4").x, 390.0f);
  EXPECT_FLOAT_EQ(RectOf("Grid/C4").y, 350.0f);
  EXPECT_FLOAT_EQ(RectOf("Grid/C4").w, 100.0f);
  grid.childAlignment = engine::Alignment::kUpperCenter;
  grid.constraint = engine::GridLayoutGroup::Constraint::kFixedColumnCount;
  grid.constraintCount = 3;
  canvas_->Layout();
  // Three columns are 320 wide, centred in 500.
  EXPECT_FLOAT_EQ(RectOf("Grid/C0").x, 480.0f);
  // (500 - 320) / 2 = 90 is left on each side, so a row starts at 390 + 90 = 480. C3 now opens the
  // second row, where it ended the first one before.
  EXPECT_FLOAT_EQ(RectOf("Grid/C3").x, 480.0f);
  EXPECT_FLOAT_EQ(RectOf("Grid/C3").y, 350.0f);
}

}  // namespace
