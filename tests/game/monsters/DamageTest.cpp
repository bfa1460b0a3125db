/*
 * Pins down what each attack takes from a monster, at once and over time. A test sets levels,
 * relics, buffs and pet values in record() and gm, makes a fresh goblin, marks it as a target and
 * delivers a tag with Hit for an impact or Touch for lasting contact. Damage is read as the
 * starting health, 10000 unless stated, minus Mhp. Hits marked as the knight's need starget and
 * those of the ranged attackers need ttarget, so a goblin without the right flag takes nothing
 * from them. Effects over time advance only while Seconds runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/support/DamageHelpers.h"

namespace game::testing {
namespace {

using Damage = DamageScene;

TEST_F(Damage, TheSwordGrowsWithTheAttackBuffAndThePetMarkWhichAddUp) {
  LoadBattle();
  record().level[0] = 10;
  struct Case {
    bool buff;
    bool mark;
    float damage;
    std::string shown;
  };
  // Sword level 10 gives 100, and buff and mark add 20 each. Together they make 140; multiplying
  // them would give 144.
  for (const Case& c : {Case{false, false, 100.0f, "100"}, Case{true, false, 120.0f, "120"},
                        Case{false, true, 120.0f, "120"}, Case{true, true, 140.0f, "140"}}) {
    record().buffToggle[1] = c.buff;
    // A new goblin for each case, so that neither lost health nor the pet mark carries over.
    monster& m = Goblin();
    m.starget = true;
    if (c.mark) m.PetSkillfZero();
    Hit(m, "weapon");
    EXPECT_FLOAT_EQ(10000.0f - m.Mhp, c.damage) << "buff " << c.buff << ", mark " << c.mark;
    EXPECT_EQ(LastNumber(), c.shown) << "buff " << c.buff << ", mark " << c.mark;
  }
}

TEST_F(Damage, ACriticalHitMultipliesByItsRelicAndShowsTheNumberRoundedUp) {
  LoadBattle();
  record().level[0] = 10;
  record().level[1] = 10;
  record().soldierLevel[0] = 1;
  struct Case {
    std::string tag;
    std::vector<int> relics;
    bool critical;
    float damage;
    std::string shown;
  };
  // The first relic of each pair adds flat damage after the critical multiplier, the second
  // strengthens the critical. For the sword, 100 * 1.2 * 1.02 = 122.4, plus 3 * 2 = 128.4, shown
  // as 129. For the bow, 50 * 1.2 * 1.05 = 63, plus 5 = 68. The last row has all relics at 9 and
  // still deals 5 * 1.2 = 6, since soldiers' arrows ignore them.
  const std::vector<Case> cases = {
      {"weapon", {0, 4, 0, 0}, true, 100.0f * 1.2f * 1.02f, "123"},
      {"weapon", {3, 4, 0, 0}, true, 6.0f + 122.4f, "129"},
      {"weapon", {3, 4, 0, 0}, false, 106.0f, "106"},
      {"ThomasBow", {0, 0, 5, 10}, true, 5.0f + 50.0f * 1.2f * 1.05f, "68"},
      {"ThomasBow", {0, 0, 5, 10}, false, 55.0f, "55"},
      {"arrowShotNone", {9, 9, 9, 9}, true, 6.0f, "6"},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.relics.size(); ++i)
      record().relicsLevel[i] = c.relics[i];
    // Far outside the range of a chance on either side, so the roll's outcome is certain.
    record().MonsterAddCri() = c.critical ? 10000.0f : -100.0f;
    monster& m = Goblin();
    m.starget = m.ttarget = true;
    Hit(m, c.tag);
    EXPECT_NEAR(10000.0f - m.Mhp, c.damage, 1e-3f) << c.tag << " critical " << c.critical;
    EXPECT_EQ(LastNumber(), c.shown) << c.tag << " critical " << c.critical;
    EXPECT_EQ(LastNumberCritical(), c.critical) << c.tag;
  }
}

TEST_F(Damage, WithTheFoxASoldiersCriticalChanceIsThePetValue) {
  LoadBattle();
  record().MonsterAddCri() = 10000.0f;  // every other rule is certain to hit critically
  struct Case {
    std::string pet;
    float petDamage;
    std::string source;
    float multiplier;
  };
  // Fox and soldier together replace the usual chance with petDamage: 0 rules a critical out even
  // though the codex chance is huge, and 50 makes it certain. Another pet, or the pet itself as
  // the source, keeps the usual chance.
  for (const Case& c : {Case{"fox", 0.0f, "soldier", 1.0f}, Case{"fox", 50.0f, "soldier", 1.2f},
                        Case{"cat", 0.0f, "soldier", 1.2f}, Case{"fox", 0.0f, "pet", 1.2f}}) {
    gm->equiPetType = c.pet;
    gm->petDamage = c.petDamage;
    monster& m = Goblin();
    // The result is random, so a single roll could agree by luck; forty equal results show that
    // the outcome is fixed.
    for (int roll = 0; roll < 40; ++roll)
      ASSERT_FLOAT_EQ(m.DamageNumCri(10.0f, c.source), c.multiplier)
          << c.pet << " " << c.petDamage << " " << c.source;
  }
}

TEST_F(Damage, TheShownNumberIsRoundedUpAndAtLeastOne) {
  struct Case {
    float damage;
    float shown;
  };
  // Zero still shows 1, and 100 * 1.2 must stay 120 instead of being pushed to 121 by float error.
  for (const Case& c : {Case{0.0f, 1}, Case{0.1f, 1}, Case{1.0f, 1}, Case{12.9f, 13},
                        Case{100.01f, 101}, Case{100.0f * 1.2f, 120}, Case{122.4f, 123}})
    EXPECT_FLOAT_EQ(monster::ShownNumber(c.damage), c.shown) << c.damage;
}

TEST_F(Damage, EveryTagDealsItsOwnFormula) {
  LoadBattle();
  record().level[0] = 10;
  record().level[1] = 10;
  record().level[5] = 3;
  record().soldierLevel[0] = 2;
  record().MonsterAddDamage() = 100.0f;  // the codex doubles every hit
  gm->varlanCosDamage[1] = 5.0f;
  gm->varlanCosDamage[2] = 10.0f;
  gm->thomasCosDamage[1] = 5.0f;
  gm->thomasCosDamage[2] = 10.0f;
  struct Case {
    std::string tag;
    float damage;  // at once, before any routine runs
    bool barShown;
  };
  // The two costume bonuses multiply each other, so the sword deals 10 * 10 * 1.05 * 1.1 * 2 =
  // 231. Skills leave the costumes out, and in tskill01 the 3 * 5 from level[5] is not doubled by
  // the codex: 15 + 200 = 215. Tags with 0 and a hidden bar do nothing on impact, while iceSpray
  // deals 0 but still shows the bar.
  const std::vector<Case> cases = {
      {"door", 0, false},
      {"weapon", 10 * 10 * 1.05f * 1.1f * 2, true},
      {"ThomasBow", 10 * 5 * 1.05f * 1.1f * 2, true},
      {"soldierBow", 20 + 1, true},  // the first poison tick lands at once
      {"soldierBowNone", 20, true},
      {"ninJaWeapon", 10, true},
      {"soldierwind", 4, true},
      {"arrowShot", 20 + 1, true},
      {"arrowShotNone", 20, true},
      {"FireBall", 20, true},
      {"meteo", 60, true},
      {"soldierBomb", 20, true},
      {"soldierBombSkill", 60, true},
      {"soldierBombDeath", 60, true},
      {"LightningBall", 10, true},
      {"LightningBall_c", 0, false},
      {"frostLightning", 0, false},
      {"FrostBall", 20, true},
      {"FrostRain", 10, true},
      {"tskill01", 3 * 5 + 10 * 10 * 2, true},
      {"tskill02", 10 * 5 * 2, true},
      {"skill02", 10 * 2.5f * 2, true},
      {"iceSpray", 0, true},
      {"posionSpray", 1 * 0.5f * 2, true},
      {"Untagged", 0, false},
  };
  for (const Case& c : cases) {
    monster& m = Goblin();
    // Both flags are set so that every tag finds its target; which flag each one needs is tested
    // separately.
    m.starget = m.ttarget = true;
    Hit(m, c.tag);
    EXPECT_NEAR(10000.0f - m.Mhp, c.damage, 1e-3f) << c.tag;
    EXPECT_EQ(m.healthBar->activeSelf(), c.barShown) << c.tag;
    EXPECT_FLOAT_EQ(widgets::BarValue(m.healthBar.get()), m.Mhp) << c.tag;
  }
}

TEST_F(Damage, EveryContactDealsItsOwnTick) {
  LoadBattle();
  record().soldierLevel[0] = 2;
  record().MonsterAddDamage() = 100.0f;
  gm->petSkyDamage = 50.0f;
  struct Case {
    std::string tag;
    std::string soldier;
    float damage;
  };
  // petSkyDamage of 50 gives the factor 1.5 and the codex the final 2. The sprays gain 1.2 more
  // with their matching soldier, so fireSpray goes from 6 to 7.2. The two lightning tags scale
  // with the soldier level and leave the pet factor out: 2 * 0.1 * 2 = 0.4. A sword does nothing
  // by mere contact.
  const std::vector<Case> cases = {
      {"LightningBall_c", "null", 2 * 0.1f * 2},
      {"frostLightning", "null", 2 * 0.1f * 2},
      {"fireSpray", "null", 1 * 2 * 1.5f * 2},
      {"fireSpray", "soldier14", 1 * 2 * 1.2f * 1.5f * 2},
      {"iceSpray", "soldier8", 1 * 1.2f * 1.5f * 2},
      {"posionSpray", "null", 1 * 1.5f * 2},
      {"posionSpray", "soldier17", 1 * 1.2f * 1.5f * 2},
      {"weapon", "null", 0},
  };
  for (const Case& c : cases) {
    gm->soldierName = c.soldier;
    // Health starts at 100 because a float near 10000 moves in steps of about 0.001, too coarse
    // for the tolerance of 0.0001 below.
    monster& m = Goblin(0.0f, 100.0f);
    m.starget = true;
    Touch(m, c.tag);
    EXPECT_NEAR(100.0f - m.Mhp, c.damage, 1e-4f) << c.tag << " with " << c.soldier;
  }
}

TEST_F(Damage, TargetedAttacksHitOnlyTheirTarget) {
  LoadBattle();
  record().petUpName = "pet_3";
  struct Case {
    std::string name;
    bool knightTarget;  // else the ranged attackers' target
    std::function<void(DamageScene&, monster&)> attack;
  };
  auto hit = [](const std::string& tag) {
    // The tag is captured by value, because the returned function outlives the parameter.
    return [tag](DamageScene& s, monster& m) { s.Hit(m, tag); };
  };
  auto touch = [](const std::string& tag) {
    return [tag](DamageScene& s, monster& m) { s.Touch(m, tag); };
  };
  const std::vector<Case> cases = {
      {"weapon", true, hit("weapon")},
      {"ThomasBow", false, hit("ThomasBow")},
      {"soldierBow", false, hit("soldierBow")},
      {"FireBall", false, hit("FireBall")},
      {"LightningBall", false, hit("LightningBall")},
      {"tskill01", false, hit("tskill01")},
      {"fireSpray", true, touch("fireSpray")},
      {"iceSpray", true, touch("iceSpray")},
      {"parrot", true, [](DamageScene&, monster& m) { m.PetSkillParrot(); }},
  };
  for (const Case& c : cases) {
    monster& target = Goblin(0.0f);
    monster& other = Goblin(1.0f);
    (c.knightTarget ? target.starget : target.ttarget) = true;
    (c.knightTarget ? other.ttarget : other.starget) = true;  // the other kind of target
    // Counted after both goblins exist and before the attack, so any difference comes from the
    // attack itself.
    const std::size_t effects = spawner->LiveEffects();
    // The other goblin carries the wrong kind of target flag, so this also fails if an attack
    // accepts either flag.
    c.attack(*this, other);
    EXPECT_FLOAT_EQ(other.Mhp, 10000.0f) << c.name;
    EXPECT_FALSE(other.healthBar->activeSelf()) << c.name;
    EXPECT_EQ(spawner->LiveEffects(), effects) << c.name << ": no number, no mark";
    // The same attack must hurt the real target, or an attack that does nothing at all would pass.
    c.attack(*this, target);
    EXPECT_LT(target.Mhp, 10000.0f) << c.name;
  }
}

TEST_F(Damage, OverlappingSpraysTickOncePerTenthOfASecond) {
  LoadBattle();
  record().petUp_Level[6] = 5;  // fire spray: 10 a tick
  monster& m = Goblin();
  m.starget = true;
  // The three sources share one wait per monster. Fire goes first, so it is the one that ticks: 10
  // at the start, nothing at 0.05 s, and 10 more at 0.12 s.
  auto step = [&] {
    Touch(m, "fireSpray");
    Touch(m, "posionSpray");
    Touch(m, "LightningBall_c");
  };
  step();
  EXPECT_FLOAT_EQ(10000.0f - m.Mhp, 10.0f) << "the first source ticks, the others wait";
  Seconds(0.05);
  step();
  EXPECT_FLOAT_EQ(10000.0f - m.Mhp, 10.0f);
  Seconds(0.07);
  step();
  EXPECT_FLOAT_EQ(10000.0f - m.Mhp, 20.0f);
  EXPECT_FLOAT_EQ(widgets::BarValue(m.healthBar.get()), m.Mhp);
}

TEST_F(Damage, DamageOverTimeAddsUpOverItsRun) {
  LoadBattle();
  record().petUpName = "pet_3";
  record().petUp_Level[3] = 4;
  struct Case {
    std::string name;
    std::function<void(DamageScene&, monster&)> attack;
    float atOnce;
    float afterTheRun;
  };
  auto hits = [](const std::string& tag, int times) {
    return [tag, times](DamageScene& s, monster& m) {
      for (int i = 0; i < times; ++i)
        s.Hit(m, tag);
    };
  };
  // The poison arrow deals 5 and then 2.5 in ticks of 0.25, the first at once. A second arrow
  // restarts the poison: 10.5 at once plus nine more ticks, 2.25, makes 12.75, where two separate
  // runs would reach 15. Eagles do run side by side, so two of them double the total.
  const std::vector<Case> cases = {
      {"fire ball burns once more", hits("FireBall", 1), 5.0f, 6.0f},
      {"frost ball", hits("FrostBall", 1), 5.0f, 5.0f},
      {"poison arrow", hits("soldierBow", 1), 5.25f, 7.5f},
      {"a second poison arrow restarts the poison", hits("soldierBow", 2), 10.5f, 12.75f},
      {"poison spray", hits("posionSpray", 1), 0.5f, 10.0f},
      {"parrot", [](DamageScene&, monster& m) { m.PetSkillParrot(); }, 8.0f, 8.0f},
      {"eagle", [](DamageScene&, monster& m) { m.PetSkillEagle(); }, 2.0f, 20.0f},
      {"two eagles add up",
       [](DamageScene&, monster& m) {
         m.PetSkillEagle();
         m.PetSkillEagle();
       },
       4.0f, 40.0f},
  };
  for (const Case& c : cases) {
    monster& m = Goblin();
    m.starget = m.ttarget = true;
    c.attack(*this, m);
    EXPECT_NEAR(10000.0f - m.Mhp, c.atOnce, 1e-3f) << c.name;
    // Longer than any of these runs, including the four seconds of the poison spray.
    Seconds(5.0);
    EXPECT_NEAR(10000.0f - m.Mhp, c.afterTheRun, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(widgets::BarValue(m.healthBar.get()), m.Mhp) << c.name;
  }
}

TEST_F(Damage, APoisonSprayRunLastsFourSecondsAndThenAcceptsANewOne) {
  LoadBattle();
  record().petUp_Level[8] = 2;  // 1 a tick
  monster& m = Goblin();
  Hit(m, "posionSpray");
  // The flag is false while a run is going and true when a new one may start.
  EXPECT_FALSE(m.posionSprayAttack);
  Seconds(1.1);
  Hit(m, "posionSpray");  // ignored: the run is not restarted
  // This reaches 3.9 s, and the next step 4.1 s. Had the hit at 1.1 s restarted the run, it would
  // still be going then and the total would not be 20.
  Seconds(2.8);
  EXPECT_FALSE(m.posionSprayAttack);
  Seconds(0.2);
  EXPECT_TRUE(m.posionSprayAttack);
  EXPECT_FLOAT_EQ(10000.0f - m.Mhp, 20.0f);
  // The new run lands its first tick at once, which takes the total from 20 to 21.
  Hit(m, "posionSpray");
  EXPECT_FLOAT_EQ(10000.0f - m.Mhp, 21.0f);
  EXPECT_FALSE(m.posionSprayAttack);
}

}  // namespace
}  // namespace game::testing
