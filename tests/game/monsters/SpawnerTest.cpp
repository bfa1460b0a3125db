/*
 * Checks when monsters are released, which ones are drawn, how many may live at once and what
 * stats they get. GameStart begins a delay of 1.5 s, after which gm->gameStart turns true and the
 * spawner releases one monster a second. The draw depends on gm->Day and the clock, so tests set
 * both by hand and call GetSpawan directly. Drawn monsters count as live until GetDeadMonster
 * takes them back.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/support/BattleScene.h"

namespace game::testing {
namespace {

using Spawner = BattleScene;

TEST_F(Spawner, NothingIsReleasedBeforeOneAndAHalfSecondsAfterGameStart) {
  Load();
  eventManger::instance->GameStart();
  Seconds(1.4);
  EXPECT_FALSE(gm->gameStart);
  // Calls the release step by hand to show that it checks gameStart itself and does not rely on
  // the timer being off.
  spawner->MonsterSpawn();
  EXPECT_EQ(LiveMonsters(), 0u) << "a tick while the day is not running releases nothing";
  Seconds(0.2);
  EXPECT_TRUE(gm->gameStart);
  Seconds(1.0);
  EXPECT_EQ(LiveMonsters(), 1u);
  EXPECT_FLOAT_EQ(spawner->spawnObjList.back()->transform().Position().x, 9.0f);
}

TEST_F(Spawner, TwoDayStartsInOneFrameKeepOneReleaseTick) {
  struct Case {
    const char* what;
    void (eventManger::*first)();
  };
  for (const Case& c : {Case{"two game starts", &eventManger::GameStart},
                        Case{"a stage clear and a game start", &eventManger::StageClear}}) {
    Load();
    (eventManger::instance.get()->*c.first)();
    eventManger::instance->GameStart();
    // The delay plus five seconds gives five releases; a second tick left running would give ten.
    Seconds(1.6 + 5.0);
    EXPECT_EQ(LiveMonsters(), 5u) << c.what << ": one release a second";
  }
}

TEST_F(Spawner, ABossDayPicksTheBossOnlyFromThirtyFiveSecondsLeft) {
  Load();
  gm->Day = 5;
  gm->gameStart = true;
  struct Case {
    int clock;
    bool bossAllowed;
    bool bossOnly;
  };
  // Above 35 s the boss cannot be drawn, at 35 it is one choice among others, and below that it is
  // the only one.
  for (const Case& c : {Case{36, false, false}, Case{35, true, false}, Case{34, true, true}}) {
    clockObject->_myTimer = c.clock;
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* m = spawner->GetSpawan();
      ASSERT_NE(m, nullptr);
      seen.insert(m->name());
      // Handed back at once, or the 200 draws would run into the limit on live monsters and yield
      // null.
      spawner->GetDeadMonster(*m);
    }
    EXPECT_EQ(seen.count("3_goblinKing") == 1, c.bossAllowed) << c.clock << " s";
    EXPECT_EQ(seen.size() == 1, c.bossOnly) << c.clock << " s";
  }
}

TEST_F(Spawner, ABossDayBeyondTheTableDrawsABossRow) {
  Load(100);
  gm->Day = 105;
  // The row is drawn at random on each day start, so it is repeated; each draw must be a multiple
  // of 5 from 5 to 100.
  for (int i = 0; i < 50; ++i) {
    eventManger::instance->GameStart();
    Seconds(1.6);
    EXPECT_EQ(spawner->RandonMobN % 5, 0);
    EXPECT_GE(spawner->RandonMobN, 5);
    EXPECT_LE(spawner->RandonMobN, 100);
  }
}

TEST_F(Spawner, LiveMonstersAndEffectsAreCapped) {
  Load();
  gm->gameStart = true;
  clockObject->_myTimer = 80;
  for (int i = 0; i < 60; ++i) {
    // GetSpawan returns null once the limit is reached, which these 60 tries are meant to do.
    if (engine::GameObject* m = spawner->GetSpawan()) m->SetActive(true);
  }
  EXPECT_EQ(LiveMonsters(), spawnManger::kMaxMonsters);
  for (int i = 0; i < 70; ++i)
    spawner->DamageEffect("cri", 35, 0, 0, 12.9f, false);
  EXPECT_EQ(spawner->LiveEffects(), spawnManger::kMaxEffects);
  Seconds(1.1);  // the damage numbers expire
  EXPECT_EQ(spawner->LiveEffects(), 0u);
  // Room is free again after the old numbers expire, so the limit applies to live effects and not
  // to the total made.
  spawner->DamageEffect("cri", 35, 0, 0, 12.9f, false);
  EXPECT_EQ(spawner->LiveEffects(), 1u);
}

TEST_F(Spawner, MonstersTakeTheirTypeStatsTimesTheDay) {
  Load();
  gm->gameStart = true;
  struct Case {
    const char* name;
    int day;
    float health;
    float damage;
    bool marker;
  };
  // Stats are a base times the day: the goblin on day 7 has 40 * 7 = 280 health. Away from its own
  // day the golem king has a weaker base, 240 * 12 = 2880, against 1600 * 15 = 24000 on day 15.
  for (const Case& c :
       {Case{"1_goblin", 7, 280, 1.4f, false}, Case{"12_golemKing", 12, 2880, 5.76f, false},
        Case{"12_golemKing", 15, 1600 * 15, 4 * 15, true}}) {
    gm->Day = c.day;
    // A boss on its day sets this flag, so it is cleared before each case.
    spawner->spawnOff = false;
    engine::GameObject& m = world.Instantiate(*world.FindTemplate(c.name));
    spawner->spawnObjList.emplace_back(&m);
    m.SetActive(true);
    Frames(1);
    const monster* unit = m.GetComponent<monster>();
    EXPECT_FLOAT_EQ(unit->Mhp, c.health) << c.name << " day " << c.day;
    EXPECT_NEAR(unit->monsterDamage, c.damage, 1e-4) << c.name << " day " << c.day;
    // The marker is the first child, and a template without children has none to check.
    if (m.ChildCount() > 0) {
      EXPECT_EQ(m.Child(0).activeSelf(), c.marker);
      EXPECT_EQ(spawner->spawnOff, c.marker) << "a boss on its day ends the releases";
    }
    spawner->GetDeadMonster(m);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
