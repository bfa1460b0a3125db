#include "engine/render/FrameDigest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FrameDigest;
using engine::PixelBox;

constexpr PixelBox kScreen{0, 0, 1280, 720};

FrameDigest Record(const std::vector<std::pair<std::uint64_t, PixelBox>>& calls) {
  FrameDigest d;
  for (const auto& [digest, box] : calls)
    d.Add(digest, box);
  return d;
}

bool Covers(const std::vector<PixelBox>& areas, const PixelBox& box) {
  PixelBox covered;
  for (const PixelBox& a : areas)
    if (a.Overlaps(box)) covered = covered.Union(a.Intersection(box));
  return covered.x == box.x && covered.y == box.y && covered.w == box.w && covered.h == box.h;
}

TEST(FrameDigest, OnlyWhatChangedIsDrawnAgainAsItWasAndAsItIs) {
  const PixelBox still{100, 100, 50, 50};
  const PixelBox from{400, 300, 40, 40};
  const PixelBox to{430, 300, 40, 40};
  FrameDigest shown = Record({{1, still}, {2, from}});
  EXPECT_TRUE(FrameDigest::Redraw(shown, Record({{1, still}, {2, from}}), kScreen).empty());
  const auto areas = FrameDigest::Redraw(shown, Record({{1, still}, {3, to}}), kScreen);
  EXPECT_TRUE(Covers(areas, from));
  EXPECT_TRUE(Covers(areas, to));
  for (const PixelBox& a : areas)
    EXPECT_FALSE(a.Overlaps(still));
  // A call gone, or come, draws only its own box: the others are paired as before.
  const PixelBox other{900, 500, 30, 30};
  const auto gone = FrameDigest::Redraw(shown, Record({{1, still}}), kScreen);
  EXPECT_TRUE(Covers(gone, to));
  const auto come = FrameDigest::Redraw(shown, Record({{4, other}, {1, still}}), kScreen);
  EXPECT_TRUE(Covers(come, other));
  for (const auto& areas : {gone, come})
    for (const PixelBox& a : areas)
      EXPECT_FALSE(a.Overlaps(still));
  EXPECT_TRUE(FrameDigest::Redraw(shown, Record({{4, other}, {1, still}}), kScreen).empty());
}

TEST(FrameDigest, ScatteredChangesMergeIntoAFewAreasThatDoNotOverlap) {
  std::vector<std::pair<std::uint64_t, PixelBox>> before, after;
  for (int i = 0; i < 30; ++i) {
    const PixelBox box{(i * 97) % 1200, (i * 61) % 680, 30, 30};
    before.push_back({static_cast<std::uint64_t>(i), box});
    after.push_back({static_cast<std::uint64_t>(i + 100), box});
  }
  FrameDigest shown = Record(before);
  const auto areas = FrameDigest::Redraw(shown, Record(after), kScreen);
  EXPECT_LE(areas.size(), FrameDigest::kMostAreas);
  for (std::size_t a = 0; a < areas.size(); ++a)
    for (std::size_t b = a + 1; b < areas.size(); ++b)
      EXPECT_FALSE(areas[a].Overlaps(areas[b]));
  for (const auto& [digest, box] : after)
    EXPECT_TRUE(Covers(areas, box));
}

// Scenery creeping by a pixel every other frame is drawn in steps, never later than
// kCreepFrames after it was last drawn; what the screen holds stays consistent.
TEST(FrameDigest, ACreepingCallWaitsUntilItHasMovedEnoughOrAnAreaTouchesIt) {
  FrameDigest shown = Record({{1, {100, 100, 200, 100}}, {2, {700, 100, 40, 40}}});
  int drawn = 0;
  int waitedFrames = 0;
  int lastDrawnAt = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    const int x = 100 - frame / 2;  // half a pixel a frame
    const auto areas = FrameDigest::Redraw(
        shown, Record({{1, {x, 100, 200, 100}}, {2, {700, 100, 40, 40}}}), kScreen);
    if (!areas.empty()) {
      ++drawn;
      EXPECT_LE(frame - lastDrawnAt, static_cast<int>(FrameDigest::kCreepFrames));
      lastDrawnAt = frame;
    }
    if (shown.calls()[0].box.x != x) ++waitedFrames;
    EXPECT_LE(std::abs(shown.calls()[0].box.x - x), FrameDigest::kCreepPixels);
  }
  EXPECT_GT(waitedFrames, 0);
  EXPECT_LT(drawn, 20);  // it moved on 20 frames

  // A fast change next to a waiting one draws it along when their areas touch.
  shown = Record({{1, {100, 100, 200, 100}}, {2, {290, 100, 40, 40}}});
  for (int frame = 0; frame < 2; ++frame)
    FrameDigest::Redraw(shown, Record({{1, {100, 100, 200, 100}}, {2, {290, 100, 40, 40}}}),
                        kScreen);
  const auto areas = FrameDigest::Redraw(
      shown, Record({{1, {99, 100, 200, 100}}, {3, {250, 100, 40, 40}}}), kScreen);
  EXPECT_EQ(shown.calls()[0].box.x, 99);
  EXPECT_TRUE(Covers(areas, {99, 100, 201, 100}));
}

}  // namespace

namespace {

// Only what a later opaque call covers whole, or what falls off the screen, is hidden; a hidden
// call that changes needs no drawing, and one that comes out from under its cover is drawn.
TEST(FrameDigest, CallsWhollyUnderALaterCoverAreHiddenAndDrawnWhenTheyShowAgain) {
  const PixelBox panel{200, 100, 400, 300};
  const auto frame = [&](std::uint64_t walker, PixelBox walkerBox, bool covered) {
    FrameDigest d;
    d.Add(1, {0, 0, 1280, 720});                    // under the panel only in part
    d.Add(walker, walkerBox);                       // under it
    d.Add(3, {-50, -50, 20, 20});                   // off the screen
    d.Add(4, panel, covered ? panel : PixelBox{});  // the panel, opaque or not
    d.Add(5, {250, 150, 30, 30});                   // over it
    d.HideCovered(kScreen);
    return d;
  };
  FrameDigest shown = frame(2, {300, 200, 50, 50}, true);
  std::vector<bool> hidden;
  for (const auto& call : shown.calls())
    hidden.push_back(call.hidden);
  EXPECT_EQ(hidden, (std::vector<bool>{false, true, true, false, false}));
  EXPECT_TRUE(shown.Covers({300, 200, 50, 50}));
  EXPECT_FALSE(shown.Covers(kScreen));

  EXPECT_TRUE(FrameDigest::Redraw(shown, frame(7, {320, 200, 50, 50}, true), kScreen).empty())
      << "what moves under the panel is not drawn";
  const std::vector<PixelBox> areas =
      FrameDigest::Redraw(shown, frame(7, {320, 200, 50, 50}, false), kScreen);
  EXPECT_TRUE(Covers(areas, {320, 200, 50, 50})) << "what the panel no longer hides is drawn";
}

}  // namespace

namespace {

bool Overlaps(const std::vector<PixelBox>& areas, const PixelBox& box) {
  for (const PixelBox& a : areas)
    if (a.Overlaps(box)) return true;
  return false;
}

// A panel over a battle that goes on: a walker partly under it, damage numbers coming and going,
// the rain over the whole view changing, a sparkle over the panel. What changes under the
// panel's opaque part is not drawn while the panel stays as it was; what changes over it is.
TEST(FrameDigest, WhatChangesUnderAnOpaquePanelThatStaysIsDrawnOnlyOutsideIt) {
  const PixelBox panel{200, 100, 600, 400};
  const PixelBox inside{220, 120, 560, 360};  // its opaque part
  const PixelBox sparkle{400, 200, 20, 20};
  struct Battle {
    int walker = 150;
    bool number = false;
    std::uint64_t rain = 2;
    std::uint64_t sparkle = 8;
    bool panelStays = true;
  };
  const auto frame = [&](const Battle& b) {
    FrameDigest d;
    d.Add(1, kScreen, kScreen);  // the sky
    d.Add(100 + static_cast<std::uint64_t>(b.walker), {b.walker, 300, 100, 50});
    if (b.number) d.Add(50, {b.walker + 20, 280, 40, 20});
    d.Add(b.rain, {-2, -2, 1284, 724});
    d.Add(3, kScreen);  // the dim, see-through
    d.Add(b.panelStays ? 4 : 5, panel, inside);
    d.Add(b.sparkle, sparkle);
    d.Add(6, {1000, 20, 100, 40});  // a button beside the panel
    d.HideCovered(kScreen);
    return d;
  };
  const auto expectApart = [](const std::vector<PixelBox>& areas) {
    for (std::size_t a = 0; a < areas.size(); ++a)
      for (std::size_t b = a + 1; b < areas.size(); ++b)
        EXPECT_FALSE(areas[a].Overlaps(areas[b]));
  };
  Battle battle;
  FrameDigest shown = frame(battle);
  battle.walker = 170;
  auto areas = FrameDigest::Redraw(shown, frame(battle), kScreen);
  EXPECT_TRUE(Covers(areas, {150, 300, 70, 50})) << "the walker's part outside the panel";
  EXPECT_FALSE(Overlaps(areas, inside));
  battle.number = true;
  areas = FrameDigest::Redraw(shown, frame(battle), kScreen);
  EXPECT_TRUE(Covers(areas, {190, 280, 30, 20})) << "a new number beside the panel";
  EXPECT_FALSE(Overlaps(areas, inside));
  battle.walker = 300;  // wholly under the panel now, hidden
  battle.number = false;
  areas = FrameDigest::Redraw(shown, frame(battle), kScreen);
  EXPECT_TRUE(Covers(areas, {170, 280, 50, 70})) << "where it was";
  EXPECT_FALSE(Overlaps(areas, inside));
  EXPECT_TRUE(shown.calls()[1].hidden);

  // The rain changes everywhere, the sparkle over the panel too: the areas that merge round the
  // panel keep out of it but for the sparkle.
  battle.rain = 7;
  battle.sparkle = 9;
  areas = FrameDigest::Redraw(shown, frame(battle), kScreen);
  expectApart(areas);
  EXPECT_TRUE(Covers(areas, sparkle));
  EXPECT_TRUE(Covers(areas, {0, 0, 1280, 100}));
  EXPECT_TRUE(Covers(areas, {0, 500, 1280, 220}));
  EXPECT_TRUE(Covers(areas, {0, 0, 220, 720}));
  EXPECT_TRUE(Covers(areas, {780, 0, 500, 720}));
  for (const PixelBox& a : areas) {
    if (a.Overlaps(inside)) {
      EXPECT_TRUE(Covers({sparkle}, a.Intersection(inside))) << a.x << "," << a.y;
    }
  }

  // A panel that changes hides nothing that changed under it.
  battle.walker = 320;
  battle.panelStays = false;
  areas = FrameDigest::Redraw(shown, frame(battle), kScreen);
  EXPECT_TRUE(Covers(areas, panel));
}

}  // namespace
