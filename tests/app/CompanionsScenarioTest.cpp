/*
 * Plays the boss day twice, once with a soldier and two pets beside the heroes and once with the
 * heroes alone, and compares how often the knight had to swing. Both runs take the same hero
 * levels from DayTenHeroes and the same opening script from DayTen. Skills and effects come and
 * go, so the first run is sampled densely and the samples are folded into flags. The end dumps
 * then show that both runs reached day 11.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/HeadlessRun.h"

namespace {

// Strong enough heroes for day 10, the boss day, with auto attack on.
void DayTenHeroes(nlohmann::json& record) {
  record["_day"] = 10;
  // Index 0 is the knight's level, 1 the archer's and 2 the castle's.
  record["level"][0] = 30;
  record["level"][1] = 30;
  record["level"][2] = 60;
}

class CompanionsScenario : public castle::testing::HeadlessRun {
 protected:
  // Day 10 from the start screen to the next day's banner, with a dump every half second.
  std::string DayTen(int samples) {
    std::string script = "0.5 click Canvas/StartPanel\n1 toggle Canvas/AutoAttack on\n";
    // With 180 samples the dumps run from 3 s to 3 + 179 * 0.5 = 92.5 s, inside the 95 s played;
    // with 0 samples only the opening lines remain.
    for (int i = 0; i < samples; ++i)
      script +=
          std::to_string(3 + i * 0.5) + " dump " + At("s" + std::to_string(i) + ".json") + "\n";
    return script;
  }
};

TEST_F(CompanionsScenario, ASoldierAndTwoPetsClearDayTenWithFewerKnightSwings) {
  constexpr int kSamples = 180;
  UseStartRecord([](json& record) {
    DayTenHeroes(record);
    record["soldierName"] = "soldier7";  // fireballs and the meteor
    record["soldierBuy"][7] = true;
    record["soldierLevel"][7] = 30;
    record["petDownName"] = "petg0";  // a pug
    record["petDown_Buy"][0] = true;
    record["petDown_Level"][0] = 10;
    record["petUpName"] = "pets6";  // the fire dragon
    record["petUp_Buy"][6] = true;
    record["petUp_Level"][6] = 30;
  });
  ASSERT_EQ(Play(95.0, DayTen(kSamples)), castle::kExitOk) << err.str();
  // Each flag stays true once a single sample has shown its sign, because no one dump need show
  // them all.
  bool cast = false, meteor = false, pugMark = false, dragonRested = false;
  for (int i = 0; i < kSamples; ++i) {
    const json s = Dump("s" + std::to_string(i) + ".json");
    const json& companions = s["live"]["companions"];
    ASSERT_EQ(companions["soldier"]["name"], "soldier7");
    cast = cast || companions["soldier"]["skillOn"].get<bool>();
    dragonRested = dragonRested || !companions["petSky"]["attackStart"].get<bool>();
    for (const auto& name : s["live"]["spawner"]["effectNames"]) {
      meteor = meteor || name == "meteo";
      pugMark = pugMark || name == "pet_00_skill";
    }
  }
  EXPECT_TRUE(cast) << "the soldier cast its skill";
  EXPECT_TRUE(meteor) << "and its meteor came down";
  EXPECT_TRUE(pugMark) << "the pug marked monsters";
  EXPECT_TRUE(dragonRested) << "the dragon breathed through whole attacks";
  const json end = Dump("end.json");
  EXPECT_EQ(end["live"]["game"]["Day"], 11);
  EXPECT_FALSE(end["live"]["castle"]["gameOver"].get<bool>());
  const int withThem = end["live"]["knight"]["swings"];

  // The copy of the content refuses to overwrite files, and a kept save would be continued in
  // place of the edited starting record, so both folders go first.
  std::filesystem::remove_all(dir / "data");
  std::filesystem::remove_all(dir / "content");
  UseStartRecord(DayTenHeroes);
  ASSERT_EQ(Play(95.0, DayTen(0)), castle::kExitOk) << err.str();
  const json alone = Dump("end.json");
  EXPECT_EQ(alone["live"]["game"]["Day"], 11);
  EXPECT_LT(withThem, alone["live"]["knight"]["swings"].get<int>());
}

}  // namespace
