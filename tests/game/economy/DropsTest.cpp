/*
 * Follows what a killed monster leaves, from the drop itself to the payment. DropsOfKills repeats
 * kills, tallies the effects of each one and compares the shares with the expected chances. The
 * Drops tests take single drops further: paid at once when the effect cap is full, gliding to a
 * counter, paid on touching it, or paid when their time runs out. Both work through the spawner's
 * effect list, which has to be emptied between kills so that leftovers are not counted again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/physics/BoxCollider2D.h"
#include "game/monsters/coinGet.h"
#include "game/monsters/coinMove.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

using Drops = EconomyScene;

// What one kill left, by effect template, and where.
struct Kill {
  // Reading a missing name with [] yields 0 but also inserts it, so a whole-map comparison must
  // come before such a lookup.
  std::map<std::string, int> count;
  // Holds one position per template; with two coins the later one in the list wins.
  std::map<std::string, engine::Vec2> at;
};

class DropsOfKills : public EconomyScene {
 protected:
  // Tallies the whole effect list, so it must be empty on entry; each call leaves it empty for the
  // next.
  Kill KillAt(float x, float y, bool boss) {
    spawner->MonsterDead(x, y, boss);
    Kill kill;
    for (auto& effect : spawner->effectObjList) {
      if (!effect) continue;
      kill.count[effect->name()] += 1;
      kill.at[effect->name()] = effect->transform().Position();
    }
    // Clear them away so the effect cap never plays a part.
    while (!spawner->effectObjList.empty()) {
      // The loop ends because GetDeadEffect takes a living effect off the list. An entry whose
      // object is already gone cannot be passed to it and is popped by hand.
      auto effect = spawner->effectObjList.back();
      if (effect) {
        spawner->GetDeadEffect(*effect);
      } else {
        spawner->effectObjList.pop_back();
      }
    }
    return kill;
  }
  // The share of `kills` kills that dropped at least one `what`, in percent.
  double Percent(const std::string& what, bool boss, int kills = 20000) {
    int hits = 0;
    for (int i = 0; i < kills; ++i) {
      hits += KillAt(0, 0, boss).count[what] > 0 ? 1 : 0;
      if (i % 100 == 99) Frames(1);  // frees the drops cleared away
    }
    return 100.0 * hits / kills;
  }
  // Three standard deviations of a share measured over `kills` kills, in percent.
  static double Spread(double percent, int kills = 20000) {
    // For 5 percent over 20000 kills: sqrt(0.05 x 0.95 / 20000) is about 0.00154, and times 300
    // (three deviations, in percent) gives about 0.46. At 100 percent the root is 0, and the small
    // addend leaves room for rounding.
    const double p = percent / 100.0;
    return 300.0 * std::sqrt(p * (1.0 - p) / kills) + 1e-9;
  }
};

// The number in each name is the template's index in effectPrefabs: the coin is entry 2, the rune
// 36, the clover 37.
constexpr const char* kDeath = "effect1";
constexpr const char* kCoin = "effect2";
constexpr const char* kRune = "effect36";
constexpr const char* kClover = "effect37";

TEST_F(DropsOfKills, AKillAfterTheDayWasLostLeavesOnlyTheDeathEffect) {
  Load();
  // A boss is used because it would otherwise drop the most.
  gm->coinGameOver = true;
  Kill kill = KillAt(3, 1, true);
  EXPECT_EQ(kill.count, (std::map<std::string, int>{{kDeath, 1}}));
}

TEST_F(DropsOfKills, ACoinLiesWhereTheMonsterFellAndARuneAndACloverBesideIt) {
  Load();
  gm->Day = 10;
  record().Js() = 0;
  // A boss on a boss day always leaves a rune; run until a clover comes too.
  Kill kill;
  // The bound makes a clover that never comes fail the assertion below instead of looping forever.
  for (int i = 0; i < 5000 && kill.count[kClover] == 0; ++i)
    kill = KillAt(3, 1, true);
  ASSERT_EQ(kill.count[kClover], 1);
  EXPECT_EQ(kill.count[kCoin], 1);
  EXPECT_EQ(kill.count[kRune], 1);
  EXPECT_EQ(kill.count[kDeath], 1);
  EXPECT_FLOAT_EQ(kill.at[kCoin].x, 3.0f);
  // The rune lies 0.2 to the right of the coin and the clover 0.4 to the left, so the three do not
  // cover each other.
  EXPECT_FLOAT_EQ(kill.at[kRune].x, 3.2f);
  EXPECT_FLOAT_EQ(kill.at[kClover].x, 2.6f);
  EXPECT_FLOAT_EQ(kill.at[kClover].y, 1.0f);
}

TEST_F(DropsOfKills, RuneChancesByMonsterDayAndDropBuff) {
  Load();
  struct Case {
    int day;
    bool boss;
    bool dropBuff;
    double percent;
  };
  // The buff multiplies the chance by 1.2: 5 becomes 6 and 30 becomes 36. Day 10 is a boss day,
  // where a boss drops a rune for certain; on day 12 it has only its 30 percent.
  for (const Case& c :
       {Case{3, false, false, 5.0}, Case{3, false, true, 6.0}, Case{10, true, false, 100.0},
        Case{12, true, false, 30.0}, Case{12, true, true, 36.0}}) {
    gm->Day = c.day;
    record().buffToggle[2] = c.dropBuff;
    EXPECT_NEAR(Percent(kRune, c.boss), c.percent, Spread(c.percent))
        << "day " << c.day << (c.boss ? " boss" : "") << (c.dropBuff ? " with the buff" : "");
  }
}

TEST_F(DropsOfKills, CloversStopDroppingAtFifty) {
  Load();
  record().Js() = 49;
  EXPECT_NEAR(Percent(kClover, false), 0.8, Spread(0.8));
  record().Js() = 50;
  // At 0.8 percent, 5000 kills would bring about 40 clovers, so a count of zero is no accident.
  EXPECT_EQ(Percent(kClover, false, 5000), 0.0);
}

TEST_F(DropsOfKills, TheGoldDungeonDropsTwoCoinsAndTheRuneDungeonOneRune) {
  Load();
  gm->Day = 10;
  // Repeated because ordinary drops depend on chance: a stray rune or clover in either dungeon
  // would show up in one of the 300 rounds. The boss and day 10 would force a rune outside the
  // gold dungeon.
  for (int i = 0; i < 300; ++i) {
    gm->_stageType = stageType::gold;
    const Kill gold = KillAt(5, 1, true);
    EXPECT_EQ(gold.count, (std::map<std::string, int>{{kCoin, 2}, {kDeath, 1}}));
    gm->_stageType = stageType::rune;
    Kill rune = KillAt(5, 1, true);
    ASSERT_EQ(rune.count, (std::map<std::string, int>{{kRune, 1}, {kDeath, 1}}));
    // Here the rune is the main drop and lies exactly where the monster fell, without the 0.2
    // offset.
    EXPECT_FLOAT_EQ(rune.at[kRune].x, 5.0f);
  }
}

TEST_F(Drops, EveryKillPaysItsDropsAlsoWhenTheEffectCapHasNoRoomForThem) {
  Load();
  gm->Day = 10;  // a boss day: a boss always leaves a rune; a coin pays 100
  struct Case {
    const char* what;
    std::size_t room;
    double goldAtOnce;
    int runesAtOnce;
  };
  // With one place left the coin takes it and the rune is paid on the spot; with none, both are
  // paid; with five, nothing is paid until the drops are collected.
  const Case cases[] = {{"room for the coin only", 1, 0.0, 1},
                        {"no room at all", 0, 100.0, 1},
                        {"room for everything", 5, 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (!spawner->effectObjList.empty()) {
      if (auto effect = spawner->effectObjList.back()) {
        spawner->GetDeadEffect(*effect);
      } else {
        spawner->effectObjList.pop_back();
      }
    }
    Frames(1);
    // Fills the list with unrelated effects until exactly c.room places are free.
    while (spawner->LiveEffects() < spawnManger::kMaxEffects - c.room)
      spawner->SkillOneffect(0, 0);
    const double gold = ui->totalCoin;
    const int runes = ui->totaljr;
    const double dayGold = gm->DayGold(10);
    spawner->MonsterDead(0, 0, true);
    EXPECT_DOUBLE_EQ(ui->totalCoin, gold + c.goldAtOnce);
    EXPECT_EQ(ui->totaljr, runes + c.runesAtOnce);
    // The day's total rises at the kill in every row, even where the coin is still lying there and
    // totalCoin has not moved.
    EXPECT_DOUBLE_EQ(gm->DayGold(10), dayGold + 100.0) << "the day's gold counts the coin";
  }
}

TEST_F(Drops, ACoinPaysTheRateOfTheDayOfItsKillWhereverItLands) {
  Load();
  // The coin template with its pickup collider, as the game's content builds it.
  world.CreateObject("get", spawner->effectPrefabs[2].get()).AddComponent<coinGet>();
  gm->Day = 10;
  spawner->MonsterDead(0, 0, false);
  engine::GameObject* coin = nullptr;
  for (auto& effect : spawner->effectObjList)
    if (effect && effect->name() == kCoin) coin = effect.get();
  ASSERT_NE(coin, nullptr);
  coinGet* carried = coin->GetComponentInChildren<coinGet>(true);
  ASSERT_NE(carried, nullptr);
  // The amount is fixed on the coin at the kill, so the later change of day cannot alter it.
  EXPECT_DOUBLE_EQ(carried->gold, 100.0);
  // The day is cleared and the next begins before the coin reaches the counter.
  gm->Day = 11;
  const double gold = ui->totalCoin;
  auto& counter = world.CreateObject("counter");
  counter.SetTag("ui_coin");
  carried->OnTriggerEnter2D(counter.AddComponent<engine::BoxCollider2D>());
  EXPECT_DOUBLE_EQ(ui->totalCoin, gold + 100.0);
  // The kill already counted this coin for day 10; picking it up must not count it again, nor
  // credit day 11.
  EXPECT_DOUBLE_EQ(gm->DayGold(10), 100.0);
  EXPECT_DOUBLE_EQ(gm->DayGold(11), 0.0);
}

TEST_F(Drops, ADropThatNeverReachesItsCounterIsPaidWhenItsTimeIsUp) {
  Load();
  // Counters nowhere to be found: the drops lie where they fell until their time is up.
  gm->coinTarget = gm->relictarget = gm->clovertarget = {};
  world.CreateObject("get", spawner->effectPrefabs[2].get()).AddComponent<coinGet>();
  const struct {
    int effect;
    bool relic;
    bool clover;
  } templates[] = {{2, false, false}, {36, true, false}, {37, false, true}};
  for (const auto& t : templates) {
    // The changes go onto the templates, so every drop of the kills below carries them.
    engine::GameObject& drop = *spawner->effectPrefabs[static_cast<std::size_t>(t.effect)];
    drop.GetComponent<effectDel>()->coolTime = 1.0f;
    auto& move = drop.AddComponent<coinMove>();
    move.relic = t.relic;
    move.clover = t.clover;
  }
  // Shortened as well, so that the list is empty again before the next kill.
  spawner->effectPrefabs[1]->GetComponent<effectDel>()->coolTime = 1.0f;  // the death mark
  gm->Day = 10;
  record().Js() = 0;
  const int clovers = record().Js();
  const double gold = ui->totalCoin;
  const int runes = ui->totaljr;
  int cloverKills = 0;
  int runeKills = 0;
  // A boss on a boss day always leaves a rune; kill until a clover comes too.
  for (int i = 0; i < 3000 && cloverKills == 0; ++i) {
    spawner->MonsterDead(0, 0, true);
    ++runeKills;
    // The drops of earlier kills are gone: what lies now is this kill's.
    for (const auto& effect : spawner->effectObjList)
      cloverKills += effect && effect->name() == kClover ? 1 : 0;
    // Outlasts the lifetime of 1 s, so each drop is paid before the next kill and no clover is
    // counted twice.
    Seconds(1.1);
  }
  ASSERT_EQ(cloverKills, 1);
  // Each kill owes one coin of 100 and one rune: after seven kills, 700 gold and 7 runes.
  EXPECT_DOUBLE_EQ(ui->totalCoin, gold + 100.0 * runeKills);
  EXPECT_EQ(ui->totaljr, runes + runeKills);
  EXPECT_EQ(record().Js(), clovers + 1);
}

TEST_F(Drops, ADropRestsHalfASecondThenGlidesToItsCounter) {
  engine::GameObject* counters[3] = {};
  // The counters are created during Load, so the array is filled only afterwards and is read from
  // there on.
  extra = [&counters](engine::World& w) {
    counters[0] = &w.CreateObject("CoinCounter");
    counters[0]->transform().SetPosition({9, 7});
    counters[1] = &w.CreateObject("RuneCounter");
    counters[1]->transform().SetPosition({9, 6});
    counters[2] = &w.CreateObject("CloverCounter");
    counters[2]->transform().SetPosition({9, 5});
  };
  Load();
  gm->coinTarget = counters[0];
  gm->relictarget = counters[1];
  gm->clovertarget = counters[2];
  struct Case {
    bool relic;
    bool clover;
    engine::GameObject* target;
  };
  for (const Case& c : {Case{false, false, counters[0]}, Case{true, false, counters[1]},
                        Case{false, true, counters[2]}}) {
    auto& drop = world.CreateObject("drop");
    drop.transform().SetPosition({1, 1});
    auto& move = drop.AddComponent<coinMove>();
    move.relic = c.relic;
    move.clover = c.clover;
    // Just under the half second of rest; the further 2.5 s cover the glide.
    Seconds(0.45);
    EXPECT_EQ(drop.transform().Position(), (engine::Vec2{1, 1})) << "still while it rests";
    Seconds(2.5);
    EXPECT_NEAR(
        engine::Vec2::Distance(drop.transform().Position(), c.target->transform().Position()), 0.0f,
        0.05f)
        << c.target->name();
    world.Destroy(drop);
  }
}

TEST_F(Drops, TheCounterTouchedDecidesThePaymentAndTheDropGoes) {
  std::vector<std::string> paid;
  Load();
  eventManger::instance->coinGet.Add(this, [&paid](const std::string& m) { paid.push_back(m); });
  struct Case {
    const char* tag;
    const char* pays;
  };
  for (const Case& c : {Case{"ui_coin", "coin"}, Case{"ui_relic", "relic"},
                        Case{"ui_dcol", "clover"}, Case{"ground", ""}}) {
    paid.clear();
    // A rune drop that touches the gold counter is paid as gold.
    engine::GameObject* drop = spawner->effectGetSpawan("", 36);
    auto& get = world.CreateObject("get", drop).AddComponent<coinGet>();
    auto& counter = world.CreateObject("counter");
    counter.SetTag(c.tag);
    auto& box = counter.AddComponent<engine::BoxCollider2D>();
    get.OnTriggerEnter2D(box);
    // An empty string marks a tag that is no counter: nothing is paid and the drop stays, so the
    // test clears it away itself.
    if (*c.pays) {
      EXPECT_EQ(paid, std::vector<std::string>{c.pays}) << c.tag;
      EXPECT_TRUE(drop->IsDestroyed()) << c.tag;
      // The second touch comes before the next frame, while the destroyed drop has not yet been
      // freed.
      get.OnTriggerEnter2D(box);
      EXPECT_EQ(paid.size(), 1u) << "a drop pays once";
    } else {
      EXPECT_TRUE(paid.empty()) << c.tag;
      EXPECT_FALSE(drop->IsDestroyed()) << c.tag;
      spawner->GetDeadEffect(*drop);
    }
    world.Destroy(counter);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
