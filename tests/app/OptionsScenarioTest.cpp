#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/HeadlessRun.h"

namespace {

using OptionsScenario = castle::testing::HeadlessRun;

// Power saving closes the options panel by itself; the panel's layer closes with it, so the
// back key offers the exit banner again.
TEST_F(OptionsScenario, AfterPowerSavingTheBackKeyOpensTheExitBanner) {
  ASSERT_EQ(Play(3.5,
                 "0.5 click Canvas/OptionsButton\n"
                 "1 toggle Overlay/OptionPanel/Window/PowerToggle on\n"
                 "2 click Overlay/PowerCover\n"
                 "2.5 key back\n"),
            castle::kExitOk)
      << err.str();
  const json panels = Dump("end.json")["live"]["panels"];
  EXPECT_FALSE(panels["pannelOnflag"]);
  EXPECT_TRUE(panels["exitOnOff"]);
  const auto& open = panels["open"];
  EXPECT_NE(std::find(open.begin(), open.end(), "ExitBanner"), open.end()) << open.dump();
}

}  // namespace
