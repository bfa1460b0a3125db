#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/support/CompanionScene.h"

namespace game::testing {
namespace {

using Soldiers = CompanionScene;

constexpr int kMeteor = 17, kShard = 18, kStrike = 22, kArrowVolley = 25, kPlainVolley = 27,
              kBigBomb = 29, kWind = 32;

// Counts skill objects only. The indices of ordinary shots, such as 7 or 19, are left out, so a
// soldier may shoot while this stays 0.
std::size_t SkillEffects(const CompanionScene& scene) {
  std::size_t n = 0;
  for (int index : {kMeteor, kShard, kStrike, kArrowVolley, kPlainVolley, kBigBomb, kWind})
    n += scene.Effects(index).size();
  return n;
}

TEST_F(Soldiers, EachSkillTypeCastsItsObjectsAtItsPlace) {
  LoadCompanions();
  Soldier(7);
  gm->gameStart = true;
  engine::GameObject& m = Monster(1.0f, 0.1f);
  Frames(2);
  const engine::Vec2 p = soldier->transform().Position();
  struct Case {
    skillType type;
    int index;
    engine::Vec2 at;
  };
  // The meteor takes the monster's x and starts high above it, at 5.1. The bomb starts beside the
  // soldier, 0.2 right and 0.3 up. The wind starts 0.8 to his left, at y 0 whatever his height.
  for (const Case& c : {Case{skillType::meteo, kMeteor, {1.0f, 5.1f}},
                        Case{skillType::redBomb, kBigBomb, {p.x + 0.2f, p.y + 0.3f}},
                        Case{skillType::wind, kWind, {p.x - 0.8f, 0.0f}}}) {
    ClearEffects();
    soldier->_skillType = c.type;
    soldier->solidierMeteo();
    // Looked up without running a frame, so the objects are still where the cast put them.
    const auto made = Effects(c.index);
    ASSERT_EQ(made.size(), 1u) << SkillTypeName(c.type);
    EXPECT_NEAR(made[0]->transform().Position().x, c.at.x, 1e-4f) << SkillTypeName(c.type);
    EXPECT_NEAR(made[0]->transform().Position().y, c.at.y, 1e-4f) << SkillTypeName(c.type);
  }
  // The meteor marks the monster where it stood at the cast.
  ClearEffects();
  soldier->_skillType = skillType::meteo;
  m.transform().SetPosition({0.4f, 0.1f});
  soldier->solidierMeteo();
  EXPECT_NEAR(Effects(kMeteor).at(0)->transform().Position().x, 0.4f, 1e-4f);
}

TEST_F(Soldiers, ASoldierWithoutASkillPlaysItsCastAndCreatesNothing) {
  LoadCompanions();
  Soldier(0);
  soldier->_skillType = skillType::none;
  gm->gameStart = true;
  Monster(1.0f);
  // An empty fill means ready, so the day's next frames start the cast without a wait.
  cool->SetFill(0.0f);
  Frames(2);
  EXPECT_TRUE(soldier->skillOn);
  EXPECT_TRUE(soldier->anim->IsInState("cast"));
  // Not exactly 1, because the new cooldown may already have drained for a frame.
  EXPECT_NEAR(cool->fillAmount(), 1.0f, 0.01f);
  Seconds(1.2);
  EXPECT_FALSE(soldier->skillOn) << "the cast's end clears it";
  EXPECT_EQ(SkillEffects(*this), 0u);
}

TEST_F(Soldiers, RainsAndVolleysComeInTheirCountsAndFirstDelays) {
  LoadCompanions();
  Soldier(7);
  Monster(1.0f);
  Frames(2);
  struct Case {
    skillType type;
    int index;
    int framesBefore;  // frames in which nothing has come yet
    int firstBy;       // the frame by which the first has come
    std::size_t count;
  };
  // 0.15 s is the 9th frame; 0.1 s + 0.02 s the 8th (a 0.02 s wait lasts a frame).
  for (const Case& c : {Case{skillType::frostRain, kShard, 8, 9, 18},
                        Case{skillType::frostLightning, kStrike, 11, 12, 18},
                        Case{skillType::arrowShot, kArrowVolley, 6, 8, 16},
                        Case{skillType::arrowShotNone, kPlainVolley, 6, 8, 16}}) {
    // Keeps the objects alive well beyond the 4 s below. Otherwise early ones would be deleted
    // before the last arrive and the count would fall short.
    spawner->effectPrefabs[c.index]->GetComponent<effectDel>()->coolTime = 100.0f;
    ClearEffects();
    soldier->_skillType = c.type;
    soldier->solidierMeteo();
    // Brackets the first arrival at 60 frames per second: no shard after 8 frames and one after 9
    // (0.15 s), no strike after 11 and one after 12 (0.2 s).
    Frames(c.framesBefore);
    EXPECT_EQ(Effects(c.index).size(), 0u) << SkillTypeName(c.type);
    Frames(c.firstBy - c.framesBefore);
    EXPECT_EQ(Effects(c.index).size(), 1u) << SkillTypeName(c.type);
    Seconds(4.0);
    EXPECT_EQ(Effects(c.index).size(), c.count) << SkillTypeName(c.type);
    // The total over all skill indices equals this skill's own count, so the cast created nothing
    // of another kind.
    EXPECT_EQ(SkillEffects(*this), c.count) << SkillTypeName(c.type);
  }
}

TEST_F(Soldiers, AFullEffectListSkipsSingleShardsAndTheRainGoesOn) {
  LoadCompanions();
  Soldier(8);
  Monster(1.0f);
  Frames(2);
  spawner->effectPrefabs[kShard]->GetComponent<effectDel>()->coolTime = 100.0f;
  FillEffects(6);
  soldier->_skillType = skillType::frostRain;
  soldier->solidierMeteo();
  // Shards come every 0.15 s, at frames 9, 18 and 27. These three are lost and not made up later,
  // which leaves 15 of the 18.
  Frames(27);  // three shards are due and refused
  ClearEffects();
  Seconds(3.0);
  EXPECT_EQ(Effects(kShard).size(), 15u);
}

TEST_F(Soldiers, TheCooldownDrainsAndReleasesOnlyAtATargetInRange) {
  LoadCompanions();
  Soldier(7);
  gm->gameStart = true;
  // With 2 s the fill drains by half in the first second, hence the 0.5 below.
  cool->coolTime = cool->_cooltime = 2.0f;
  engine::GameObject& far = Monster(2.3f);
  Seconds(1.0);
  EXPECT_NEAR(cool->fillAmount(), 0.5f, 0.02f);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(cool->fillAmount(), 0.0f) << "empty, and waiting at the range edge";
  EXPECT_FALSE(soldier->skillOn);
  // At 2.3 an empty fill only waits; one hundredth nearer the skill is released and the fill jumps
  // back to full.
  far.transform().SetPosition({2.29f, 0.0f});
  Frames(2);
  EXPECT_TRUE(soldier->skillOn);
  EXPECT_NEAR(cool->fillAmount(), 1.0f, 0.01f);
  // A cooldown of 0 is always ready: it releases again once the cast is over.
  cool->coolTime = cool->_cooltime = 0.0f;
  Seconds(1.2);
  // The cast may be over or a new one already running at this moment, so either state is accepted.
  EXPECT_TRUE(soldier->skillOn || cool->fillAmount() == 0.0f);
  Seconds(1.2);
  EXPECT_TRUE(soldier->skillOn) << "released again, not stuck at a full fill";
}

TEST_F(Soldiers, HidingASoldierMidCastEndsItsSkill) {
  LoadCompanions();
  Soldier(8);
  gm->gameStart = true;
  spawner->effectPrefabs[kShard]->GetComponent<effectDel>()->coolTime = 100.0f;
  Monster(1.0f);
  cool->SetFill(0.0f);
  Frames(40);  // the cast has begun its frost rain
  ASSERT_TRUE(soldier->skillOn);
  const std::size_t shards = Effects(kShard).size();
  // Showing soldier1 hides soldier8 in the middle of his cast. The shard count taken just before
  // must not grow during the following second.
  gm->SoldierOnOff("soldier1");
  Seconds(1.0);
  EXPECT_FALSE(soldier->skillOn);
  EXPECT_EQ(Effects(kShard).size(), shards) << "its rain stopped with it";
  gm->SoldierOnOff("soldier8");
  Frames(1);
  EXPECT_FALSE(soldier->skillOn) << "back on the wall it shoots again";
}

TEST_F(Soldiers, NormalAttacksThrowTheProjectileOfTheAttackType) {
  LoadCompanions();
  struct Case {
    int soldierNumber;
    int index;
    engine::Vec2 offset;
  };
  // The soldier's number decides both index and start point. Numbers 0 to 2 throw from 0.5 above
  // him, 3 and 4 from 0.2, and 5 and 6 from 0.3 up and a little further right.
  for (const Case& c :
       {Case{0, 7, {0.1f, 0.5f}}, Case{1, 8, {0.1f, 0.5f}}, Case{2, 19, {0.1f, 0.5f}},
        Case{3, 23, {0.1f, 0.2f}}, Case{4, 26, {0.1f, 0.2f}}, Case{5, 28, {0.2f, 0.3f}},
        Case{6, 31, {0.2f, 0.3f}}}) {
    ClearEffects();
    Soldier(c.soldierNumber).solidierFire();
    const auto made = Effects(c.index);
    ASSERT_EQ(made.size(), 1u) << c.soldierNumber;
    const engine::Vec2 p = soldier->transform().Position();
    EXPECT_NEAR(made[0]->transform().Position().x, p.x + c.offset.x, 1e-4f);
    EXPECT_NEAR(made[0]->transform().Position().y, p.y + c.offset.y, 1e-4f);
    soldier->attackStop = true;
    soldier->solidierFire();
    // The one effect is from the first shot; the second call returned without adding another.
    EXPECT_EQ(Effects(c.index).size(), 1u) << "nothing while shooting is suspended";
    soldier->attackStop = false;
  }
}

// What a soldier did over a window: when its cooldown released the skill, when its cast came
// down, when a throw left its hand (game time, seconds).
struct SoldierLog {
  std::vector<double> releases, casts, throws;

  std::size_t Between(const std::vector<double>& times, double from, double to) const {
    std::size_t n = 0;
    for (double t : times)
      n += t >= from && t < to;
    return n;
  }
};

class SoldierWindow : public CompanionScene {
 protected:
  // Equips soldier n beside a monster standing in range, ready to cast, and plays `seconds`.
  SoldierLog Play(int n, double seconds) {
    LoadCompanions();
    Soldier(n);
    SoldierLog log;
    soldier->RegisterEvent("solidierMeteo", [&log, this] { log.casts.push_back(Now()); });
    soldier->RegisterEvent("solidierFire", [&log, this] { log.throws.push_back(Now()); });
    Monster(1.0f);
    gm->gameStart = true;
    cool->SetFill(0.0f);
    Record(log, seconds);
    return log;
  }
  void Record(SoldierLog& log, double seconds) {
    float fill = cool->fillAmount();
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      Frames(1);
      if (cool->fillAmount() > fill + 0.5f) log.releases.push_back(Now());
      fill = cool->fillAmount();
    }
  }
  double Now() const { return world.time().Now(); }
};

class EverySoldier : public SoldierWindow, public ::testing::WithParamInterface<int> {};

// With a monster standing in range for 15 s, every release of the skill is cast, and a throw
// leaves the soldier's hand before the next release.
TEST_P(EverySoldier, ThrowsAndCastsOnEveryRelease) {
  constexpr double kWindow = 15.0;
  const SoldierLog log = Play(GetParam(), kWindow);
  ASSERT_FALSE(log.releases.empty());
  const double end = log.releases.front() + kWindow - 1.0 / 60.0;
  for (std::size_t i = 0; i < log.releases.size(); ++i) {
    const double from = log.releases[i];
    const double to = i + 1 < log.releases.size() ? log.releases[i + 1] : end;
    if (i + 1 == log.releases.size() && to - from < 1.5) break;  // the window ends in this cast
    EXPECT_EQ(log.Between(log.casts, from, to), 1u) << "release " << i << " at " << from;
    EXPECT_GE(log.Between(log.throws, from, to), 1u) << "release " << i << " at " << from;
  }
}

INSTANTIATE_TEST_SUITE_P(Soldiers, EverySoldier, ::testing::Range(0, 21));

// A cooldown shorter than the cast is let out only once the cast has ended, and then it is cast.
TEST_F(SoldierWindow, AReleaseDueMidCastWaitsForTheCastToEnd) {
  LoadCompanions();
  Soldier(7);
  cool->coolTime = cool->_cooltime = 0.5f;
  SoldierLog log;
  soldier->RegisterEvent("solidierMeteo", [&log, this] { log.casts.push_back(Now()); });
  Monster(1.0f);
  gm->gameStart = true;
  Record(log, 6.0);
  ASSERT_GE(log.releases.size(), 4u);
  // The last release may still be casting when the window ends.
  EXPECT_GE(log.casts.size() + 1, log.releases.size());
  EXPECT_LE(log.casts.size(), log.releases.size());
}

}  // namespace
}  // namespace game::testing
