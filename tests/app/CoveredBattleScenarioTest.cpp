#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// What the battle's controls do while a panel covers the battle: nothing. The tutorial finger
// hides and its taps press nothing; the keys rest.
class CoveredBattle : public castle::testing::HeadlessRun {
 protected:
  std::string DumpAt(double at, const std::string& name) {
    return std::to_string(at) + " dump " + At(name) + "\n";
  }
  static int Swings(const json& dump) { return dump["live"]["knight"]["swings"]; }
  static const json& Look(const json& dump) { return dump["live"]["look"]; }
};

// On a fresh save the finger shows from 2.5 s to 4.5 s of the first day, each of its taps a
// swing of the knight (later showings only point).
TEST_F(CoveredBattle, TheTutorialFingerHidesAndPressesNothingWhileAPanelIsOpen) {
  const struct {
    const char* name;
    std::string open;   // at 2 s
    std::string close;  // at 3.5 s, still in the finger's first showing
  } panels[] = {
      {"relics", "2 click Canvas/RelicButton\n", "3.5 click Canvas/RelicPanel/Close\n"},
      {"accessories",
       "2 click Canvas/ItemsButton\n2.1 click Canvas/ItemsButton/ItemsPanel/AcceTab\n",
       "3.5 click Canvas/ItemsButton/ItemsPanel/Close\n"},
      {"a soldier's page",
       "2 click Canvas/ItemsButton\n"
       "2.1 click Canvas/ItemsButton/ItemsPanel/SoldierPage/Soldier0/Info\n",
       "3.5 click Canvas/Store/DetailPanel/Close\n3.6 click Canvas/ItemsButton/ItemsPanel/Close\n"},
      {"draw results", "2 click Canvas/Buffs/SoldierBox\n",
       "3.5 click Canvas/Store/DrawResults/Close\n"},
  };
  for (const auto& p : panels) {
    SCOPED_TRACE(p.name);
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(Play(5, "0.5 click Canvas/StartPanel\n" + p.open + DumpAt(2.8, "early.json") +
                          DumpAt(3.4, "late.json") + p.close + DumpAt(4.4, "closed.json")),
              0)
        << err.str();
    const json early = Dump("early.json");
    const json late = Dump("late.json");
    EXPECT_FALSE(Look(early)["fingerShown"]);
    EXPECT_FALSE(Look(late)["fingerShown"]);
    EXPECT_FALSE(Look(late)["fingerPresses"]);
    EXPECT_EQ(Swings(early), 0) << "its taps press nothing";
    EXPECT_EQ(Swings(late), 0);
    const json closed = Dump("closed.json");
    EXPECT_TRUE(Look(closed)["fingerShown"]) << "back once the panel is closed";
    EXPECT_GT(Swings(closed), 0);
  }
}

}  // namespace
