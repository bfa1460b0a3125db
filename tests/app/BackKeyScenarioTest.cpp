#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// The back key played through the interface over panels that open on top of each other: each
// press closes what is on top, and with nothing left open the next one asks to leave.
class BackKeyScenario : public castle::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0);
  }
  std::string DumpAt(double at, const std::string& name) {
    return std::to_string(at) + " dump " + At(name) + "\n";
  }
  static bool IsOpen(const json& dump, const std::string& panel) {
    for (const auto& name : dump["live"]["panels"]["open"])
      if (name == panel) return true;
    return false;
  }
  static bool Flag(const json& dump) { return dump["live"]["panels"]["pannelOnflag"]; }
  static bool Asks(const json& dump) { return IsOpen(dump, "ExitBanner"); }
};

TEST_F(BackKeyScenario, ShopAndItsDrawResultsCloseTogetherAndTheNextPressAsksToLeave) {
  ASSERT_EQ(Play(5,
                 "0.5 click Canvas/StartPanel\n"
                 "1.5 click Canvas/Store/StoreButton\n"
                 "2 click Canvas/Store/StorePanel/Window/SummonPage/Soldier/Summon1\n" +
                     DumpAt(2.5, "both.json") + "3 key back\n" + DumpAt(3.5, "closed.json") +
                     "4 key back\n"),
            0)
      << err.str();
  const json both = Dump("both.json");
  EXPECT_TRUE(IsOpen(both, "StorePanel"));
  EXPECT_TRUE(IsOpen(both, "DrawResults"));
  EXPECT_TRUE(Flag(both));
  const json closed = Dump("closed.json");
  EXPECT_FALSE(IsOpen(closed, "StorePanel"));
  EXPECT_FALSE(IsOpen(closed, "DrawResults"));
  EXPECT_FALSE(Flag(closed)) << "nothing is open";
  EXPECT_FALSE(Asks(closed));
  EXPECT_TRUE(Asks(Dump("end.json"))) << "the key is not dead";
}

// The buff's banner opens over the quest box; whether it is closed or its video granted, the
// box stays open and the next press closes it, not the game.
TEST_F(BackKeyScenario, TheQuestBoxOutlivesTheBuffBannerOverIt) {
  const struct {
    const char* name;
    std::string banner;  // from 2 s, over the open box
    double after;        // when the banner and any video are gone
  } cases[] = {
      {"closed by the key", "2 key back\n", 2.5},
      {"closed by its button", "2 click Overlay/AdsBanner/Close\n", 2.5},
      {"video granted", "2 click Overlay/AdsBanner/Watch\n8 click Overlay/Video/VideoPanel/Close\n",
       8.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir / "data");
    const double t = c.after;
    ASSERT_EQ(Play(t + 2,
                   "0.5 click Canvas/StartPanel\n"
                   "1 toggle Canvas/QuestButton on\n"
                   "1.5 click Canvas/Buffs/GoldBuff\n" +
                       c.banner + DumpAt(t, "banner-gone.json") + std::to_string(t + 0.2) +
                       " key back\n" + DumpAt(t + 0.5, "box-closed.json") + std::to_string(t + 1) +
                       " key back\n"),
              0)
        << err.str();
    const json gone = Dump("banner-gone.json");
    EXPECT_FALSE(gone["live"]["buffs"]["adsBanner"]["open"]);
    EXPECT_TRUE(IsOpen(gone, "QuestBox"));
    EXPECT_TRUE(Flag(gone)) << "the box is still open";
    EXPECT_FALSE(Asks(gone));
    const json boxClosed = Dump("box-closed.json");
    EXPECT_FALSE(IsOpen(boxClosed, "QuestBox")) << "the press closes the box";
    EXPECT_FALSE(Asks(boxClosed));
    EXPECT_FALSE(Flag(boxClosed));
    EXPECT_TRUE(Asks(Dump("end.json")));
  }
}

TEST_F(BackKeyScenario, TheKeyClosesABoxsFreeDrawBeforeItAsksToLeave) {
  ASSERT_EQ(Play(4,
                 "0.5 click Canvas/StartPanel\n"
                 "1 click Canvas/Buffs/SoldierBox\n" +
                     DumpAt(1.5, "drawn.json") + "2 key back\n" + DumpAt(2.5, "closed.json") +
                     "3 key back\n"),
            0)
      << err.str();
  const json drawn = Dump("drawn.json");
  ASSERT_TRUE(IsOpen(drawn, "DrawResults"));
  EXPECT_TRUE(Flag(drawn));
  const json closed = Dump("closed.json");
  EXPECT_FALSE(IsOpen(closed, "DrawResults")) << "the press closes the result";
  EXPECT_FALSE(Asks(closed));
  EXPECT_FALSE(Flag(closed));
  EXPECT_TRUE(Asks(Dump("end.json")));
}

}  // namespace
