#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

// The desktop's keys: the sword on Space, the skills on 1 to 4, Auto Attack on A, the speed on
// S, each pressing its control as a click does.
class KeysScenario : public castle::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    // No tutorial finger tapping the sword button meanwhile.
    UseStartRecord([](json& record) { record["tutoNum"] = 2; });
  }
  std::string DumpAt(double at, const std::string& name) {
    return std::to_string(at) + " dump " + At(name) + "\n";
  }
  static int Swings(const json& dump) { return dump["live"]["knight"]["swings"]; }
  static bool LabelsShown(const json& dump) { return dump["live"]["keys"]["labelsShown"]; }
};

TEST_F(KeysScenario, TheFourSkillKeysReleaseTheSkillsAndTheLabelsShowOnceAKeyIsUsed) {
  // By 17 s the first goblins, held back by the stun, are within the archer's reach.
  ASSERT_EQ(Play(18, "0.5 click Canvas/StartPanel\n" + DumpAt(13.9, "before.json") +
                         "14 key 1\n14 key 2\n17 key 3\n17 key 4\n" + DumpAt(17.1, "used.json")),
            0)
      << err.str();
  EXPECT_FALSE(LabelsShown(Dump("before.json")));
  const json used = Dump("used.json");
  EXPECT_TRUE(LabelsShown(used));
  const json& skills = used["live"]["skills"];
  for (const char* name : {"varlanSkill01", "varlanSkill02", "thomasSkill01", "thomasSkill02"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(skills[name].get<double>(), 0.0);
  }
}

TEST_F(KeysScenario, SpaceSwingsOnceATapAndKeepsSwingingWhileHeld) {
  // Keys, as taps, reach nothing under the logo in its first 1.5 s.
  ASSERT_EQ(Play(9,
                 "1.6 click Canvas/StartPanel\n"
                 "2 key space\n" +
                     DumpAt(2.9, "tap.json") + "3 key space down\n" + DumpAt(6, "held.json") +
                     "6 key space up\n" + DumpAt(6.5, "up.json")),
            0)
      << err.str();
  EXPECT_EQ(Swings(Dump("tap.json")), 1);
  const int held = Swings(Dump("held.json"));
  EXPECT_GE(held, 4) << "3 s held, swing after swing";
  const int up = Swings(Dump("up.json"));
  EXPECT_LE(up, held + 1) << "at most the swing under way";
  EXPECT_EQ(Swings(Dump("end.json")), up) << "let go, the sword rests";
}

TEST_F(KeysScenario, ASwitchesAutoAttackAndSGoesRoundTheSpeeds) {
  ASSERT_EQ(Play(4, "1.6 click Canvas/StartPanel\n2 key a\n2 key s\n" + DumpAt(2.5, "on.json") +
                        "3 key a\n3 key s\n"),
            0)
      << err.str();
  const json on = Dump("on.json");
  EXPECT_TRUE(on["record"]["autoCheck"]);
  EXPECT_EQ(on["live"]["run"]["speed"], 2);
  const json end = Dump("end.json");
  EXPECT_FALSE(end["record"]["autoCheck"]);
  EXPECT_EQ(end["live"]["run"]["speed"], 3);
}

// While a panel is open or the exit banner asks, the keys rest (a click could still reach the
// battle's controls beside the shop).
TEST_F(KeysScenario, KeysRestWhileSomethingCoversTheBattle) {
  const struct {
    const char* name;
    std::string cover;  // up to 2 s
  } cases[] = {
      {"relics", "0.5 click Canvas/StartPanel\n1 click Canvas/RelicButton\n"},
      {"the shop", "0.5 click Canvas/StartPanel\n1 click Canvas/Store/StoreButton\n"},
      {"the quest box", "0.5 click Canvas/StartPanel\n1 toggle Canvas/QuestButton on\n"},
      {"the exit banner", "0.5 click Canvas/StartPanel\n1 key back\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(Play(3, c.cover + "2 key a\n2 key s\n2 key space\n2 key 1\n2.5 key space down\n"), 0)
        << err.str();
    const json end = Dump("end.json");
    EXPECT_FALSE(end["record"]["autoCheck"]);
    EXPECT_EQ(end["live"]["run"]["speed"], 1);
    EXPECT_EQ(Swings(end), 0);
    EXPECT_FALSE(LabelsShown(end)) << "no key has been used";
  }
}

}  // namespace
