/*
 * Checks the two text parsers that drive a headless run: ParseScript, which turns timed lines into
 * a list of actions, and ParseOptions, which reads the command line. Both report failure through
 * an error string that is empty on success, so the tests look at it before they use the parsed
 * values. The wording of script errors is compared exactly, while for options it is enough that an
 * error is given.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"

namespace {

using castle::ParseScript;
using Kind = castle::ScriptAction::Kind;

// The text has 13 lines but yields 11 actions, as the comment line and the blank line produce
// none.
TEST(Script, ReadsEveryKindOfAction) {
  const auto result = ParseScript(
      "# a day of play\n"
      "\n"
      "0.5 click Canvas/Start Button\n"
      "1 toggle Canvas/Auto on   # switch auto-attack on\n"
      "1 slider Canvas/Options/Music 0.25\n"
      "2 key back\n"
      "3 pause\n"
      "4 resume\n"
      "5 clock +24h\n"
      "5 clock +30s\n"
      "6 screenshot shots/day one.png\n"
      "7 dump state.json\n"
      "90 quit\n");
  // Asserted, not just expected: after a failed parse the list is empty and the indexing below
  // would run past its end.
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.actions.size(), 11u);
  const auto& a = result.actions;
  EXPECT_EQ(a[0].kind, Kind::kClick);
  EXPECT_EQ(a[0].path, "Canvas/Start Button") << "names may hold spaces";
  EXPECT_DOUBLE_EQ(a[0].at, 0.5);
  EXPECT_EQ(a[0].line, 3);
  EXPECT_EQ(a[1].kind, Kind::kToggle);
  // The remark after # is dropped before the argument is read; otherwise the state would not end
  // in the word "on".
  EXPECT_TRUE(a[1].on);
  EXPECT_EQ(a[2].kind, Kind::kSlider);
  EXPECT_FLOAT_EQ(a[2].value, 0.25f);
  EXPECT_EQ(a[3].kind, Kind::kBack);
  EXPECT_EQ(a[4].kind, Kind::kPause);
  EXPECT_EQ(a[5].kind, Kind::kResume);
  // Hours are turned into seconds: +24h gives 86400.
  EXPECT_DOUBLE_EQ(a[6].clockSeconds, 24 * 3600.0);
  EXPECT_DOUBLE_EQ(a[7].clockSeconds, 30.0);
  EXPECT_EQ(a[8].path, "shots/day one.png");
  EXPECT_EQ(a[9].kind, Kind::kDump);
  EXPECT_EQ(a[10].kind, Kind::kQuit);
}

// Two actions may share a time, as both at 3 s do here; only going back is an error.
TEST(Script, KeysAreTappedOrHeldAndLetGo) {
  const auto result = ParseScript(
      "1 key space down\n"
      "2 key space up\n"
      "3 key 4\n"
      "3 key a\n");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.actions.size(), 4u);
  using Press = castle::ScriptAction::Press;
  const auto& a = result.actions;
  for (const auto& action : a)
    EXPECT_EQ(action.kind, Kind::kKey);
  EXPECT_EQ(a[0].path, "space");
  EXPECT_EQ(a[0].press, Press::kDown);
  EXPECT_EQ(a[1].press, Press::kUp);
  EXPECT_EQ(a[2].path, "4");
  // With neither down nor up after the name, the key is pressed and let go at once.
  EXPECT_EQ(a[2].press, Press::kTap);
  EXPECT_EQ(a[3].path, "a");
}

TEST(Script, BadLinesNameTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Some cases sit on a border. "-1" is a number but is refused like a word, since a time cannot
  // be negative. "1 toggle on" has one argument too few, so it gets the usage text rather than a
  // complaint about the state. "+1e308h" is finite as written but overflows a double once
  // multiplied by 3600.
  const Case cases[] = {
      {"soon click A", "script line 1: the time \"soon\" is not a number of seconds"},
      {"-1 quit", "script line 1: the time \"-1\" is not a number of seconds"},
      {"1", "script line 1: an action must follow the time"},
      {"1 jump", "script line 1: unknown action \"jump\""},
      {"1 click", "script line 1: usage: <seconds> click <object path>"},
      {"1 toggle A maybe", "script line 1: toggle takes on or off, not \"maybe\""},
      {"1 toggle on", "script line 1: usage: <seconds> toggle <object path> on|off"},
      {"1 slider A loud", "script line 1: the slider value \"loud\" is not a number"},
      {"1 key enter",
       "script line 1: the keys are back, space, 1, 2, 3, 4, a and s, not \"enter\""},
      {"1 key space twice", "script line 1: usage: <seconds> key <name> [down|up]"},
      {"1 key back down", "script line 1: the back key takes no down or up: <seconds> key back"},
      {"1 pause now", "script line 1: pause takes no arguments"},
      {"1 clock 24h", "script line 1: the clock advance \"24h\" is not +<N>h or +<N>s"},
      {"1 clock +5m", "script line 1: the clock advance \"+5m\" is not +<N>h or +<N>s"},
      {"1 clock +1e308h",
       "script line 1: the clock advance \"+1e308h\" leaves the years 1 to 9999"},
      {"1 dump", "script line 1: usage: <seconds> dump <file>"},
      {"# fine\n2 quit\n1 quit", "script line 3: the time goes back: lines must be in time order"},
  };
  for (const Case& c : cases) {
    const auto result = ParseScript(c.text);
    EXPECT_EQ(result.error, c.message) << c.text;
    // A bad line discards the whole script: in the last case "2 quit" was valid, yet no action is
    // returned.
    EXPECT_TRUE(result.actions.empty());
  }
}

TEST(Options, ReadsTheCommandLineAndRefusesBadValues) {
  const auto good = castle::ParseOptions({"--headless", "--seconds", "90", "--fps", "30", "--seed",
                                          "7", "--clock", "2026-12-23 09:00:00", "--lang", "French",
                                          "--dump", "d.json"});
  ASSERT_EQ(good.error, "");
  EXPECT_TRUE(good.options.headless);
  EXPECT_DOUBLE_EQ(*good.options.seconds, 90);
  EXPECT_EQ(good.options.fps, 30);
  EXPECT_EQ(good.options.seed, 7u);
  EXPECT_EQ(good.options.clock->Hour(), 9);
  EXPECT_EQ(*good.options.lang, "French");

  // The first element names its type so that the braced lists after it can be read as vectors too.
  // The cases are a zero rate, a missing value, month 13, an unknown flag, and --dump on its own,
  // which was accepted above alongside --headless.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--headless", "--fps", "0"},
                                              {"--headless", "--seconds"},
                                              {"--headless", "--clock", "2026-13-01 00:00:00"},
                                              {"--frobnicate"},
                                              {"--dump", "d.json"}}) {
    EXPECT_NE(castle::ParseOptions(bad).error, "") << bad.back();
  }
}

}  // namespace
