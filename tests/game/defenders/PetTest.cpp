/*
 * Exercises pets inside a CompanionScene: walking and attacking, the two beats of an attack, the
 * flickering spray, strength taken from saved levels, and the reaction to day events. Each test
 * calls LoadCompanions first, fetches a pet with Pet() and, where needed, a Monster, then advances
 * the scene with Frames or Seconds. Results are read from the pet's transform, animator parameters
 * and public fields, and from gm, the state shared by pets and tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "game/defenders/pet_01_skillCollider.h"
#include "tests/game/support/CompanionScene.h"

namespace game::testing {
namespace {

using Pets = CompanionScene;

TEST_F(Pets, WalksToTheKnightsTargetAndAttacksWithinReach) {
  LoadCompanions();
  pet& dog = Pet("petg0");
  gm->gameStart = true;
  engine::GameObject& m = Monster(5.0f);
  struct Case {
    float petX;
    engine::Vec2 target;
    int way;  // -1 left, 0 still, 1 right
    bool attacks;
  };
  // A target 0.5 away is attacked without walking, and one 1.5 away is walked to, right or left.
  // On the right side walking also ends: at x 0.8 or 1.0 the pet stays put although its target is
  // 1.2 or 2.0 away.
  for (const Case& c : {Case{0.0f, {1.5f, 0.0f}, 1, false}, Case{1.5f, {0.0f, 0.0f}, -1, false},
                        Case{0.0f, {0.5f, 0.0f}, 0, true}, Case{0.0f, {3.0f, 0.0f}, 1, false},
                        Case{1.0f, {3.0f, 0.0f}, 0, false},
                        // exactly at the reach, or exactly at the far edge: nothing changes
                        Case{0.0f, {1.0f, 0.0f}, 0, false}, Case{0.8f, {2.0f, 0.0f}, 0, false}}) {
    // Both parameters are reset for each case, since the attacking case leaves pet_attack true.
    // The walk value -1 is a marker: finding it again shows that the pet did not write the
    // parameter.
    dog.anim->SetBool("pet_attack", false);
    dog.anim->SetFloat("pet_walk", -1.0f);
    dog.transform().SetPosition({c.petX, 0.0f});
    m.transform().SetPosition(c.target);
    gm->StargetObj = &m;
    Frames(2);
    const float moved = dog.transform().Position().x - c.petX;
    // Shifts below 1e-4 count as standing, so float rounding is not taken for a step.
    const int way = moved > 1e-4f ? 1 : moved < -1e-4f ? -1 : 0;
    EXPECT_EQ(way, c.way) << c.petX << " -> " << c.target.x;
    EXPECT_EQ(dog.anim->GetBool("pet_attack"), c.attacks) << c.petX << " -> " << c.target.x;
    if (c.way == 0 && !c.attacks && c.petX < 1.0f) {
      EXPECT_FLOAT_EQ(dog.anim->GetFloat("pet_walk"), -1.0f) << "left unchanged";
    }
  }
  // The reach counts height too: a bird high above the monster does not reach it.
  pet& bird = Pet("pets0");
  // Both stand at x 0.5, so only the height of 1.2 separates them, which is more than the reach of
  // 1.0.
  bird.transform().SetPosition({0.5f, 1.2f});
  m.transform().SetPosition({0.5f, 0.0f});
  Frames(2);
  EXPECT_FALSE(bird.anim->GetBool("pet_attack"));
}

// Two calls of PetAttackStart make one attack: the first raises walNum to 1, the second clears
// attackStart and begins the rest. When the rest ends, attackStart is true and walNum is 0 again.
TEST_F(Pets, TheFirstBeatLaysTheEffectAndTheSecondStartsTheRest) {
  LoadCompanions();
  struct Case {
    std::string name;
    float rest;
  };
  for (const Case& c : {Case{"petg0", 3.0f}, Case{"pets0", 1.0f}}) {
    pet& p = Pet(c.name);
    engine::GameObject& m = Monster(0.5f);
    monster& unit = *m.GetComponent<monster>();
    Frames(1);
    p.target = &m;
    p.PetAttackStart();
    EXPECT_EQ(p.walNum, 1);
    if (p.petType == _petType::pug) {
      EXPECT_TRUE(unit.petSkill00) << c.name;
    }
    // Cleared by hand, so that a second beat laying the effect again would be noticed.
    unit.petSkill00 = false;
    const float hp = unit.Mhp;
    p.PetAttackStart();
    EXPECT_FALSE(unit.petSkill00) << "only the first beat lays the effect";
    EXPECT_EQ(unit.Mhp, hp) << c.name;
    EXPECT_FALSE(p.attackStart);
    // The rest is bracketed by 0.05 s on each side: for 3 s, attackStart is still false at 2.95 s
    // and true at 3.05 s.
    Seconds(c.rest - 0.05);
    EXPECT_FALSE(p.attackStart) << c.name;
    Seconds(0.1);
    EXPECT_TRUE(p.attackStart) << c.name << " rests " << c.rest << " s";
    EXPECT_EQ(p.walNum, 0);
    Remove(m);
  }
}

TEST_F(Pets, TheSprayFlickersForSevenWindowsThenStays) {
  LoadCompanions();
  pet& dragon = Pet("pets6");
  ASSERT_TRUE(dragon.fireSpray);
  engine::GameObject& capsule = *dragon.fireSpray->GetComponent<pet_01_skillCollider>()->capsule;
  dragon.fireSpray->SetActive(true);
  int showings = 0;
  bool shown = capsule.activeSelf();
  EXPECT_FALSE(shown);
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    // Only a change from hidden to shown counts, so the last, lasting showing adds one and is
    // itself the seventh.
    if (capsule.activeSelf() && !shown) ++showings;
    shown = capsule.activeSelf();
  }
  EXPECT_EQ(showings, 7);
  EXPECT_TRUE(shown);
  // Shown again, it flickers again from the start.
  dragon.fireSpray->SetActive(false);
  dragon.fireSpray->SetActive(true);
  // No frame runs between showing the spray and this check, so the capsule must be hidden at once.
  EXPECT_FALSE(capsule.activeSelf());
}

TEST_F(Pets, StrengthComesFromTheLevelOfTheListTheFourthLetterNames) {
  LoadCompanions();
  // Levels are written before the pets are shown, because showing a pet computes its strength. At
  // 0.1 per level, petg3 gains 2 from level 20 in petDown_Level, and pets3 gains 4 from level 40
  // in petUp_Level.
  record().petDown_Level[3] = 20;
  record().petUp_Level[3] = 40;
  pet& fox = Pet("petg3");
  EXPECT_FLOAT_EQ(fox.petDamage, fox.basicDamage + 0.1f * 20);
  EXPECT_FLOAT_EQ(gm->petDamage, fox.petDamage);
  EXPECT_EQ(gm->equiPetType, "fox");
  pet& bird = Pet("pets3");
  EXPECT_FLOAT_EQ(bird.petDamage, bird.basicDamage + 0.1f * 40);
  EXPECT_FLOAT_EQ(gm->petSkyDamage, bird.petDamage);
  EXPECT_EQ(gm->equiPetSkyType, PetTypeName(bird.petType));
  // A level bought while the pet is away counts when it is shown again.
  Pet("petg0");
  record().petDown_Level[3] = 30;
  Pet("petg3");
  EXPECT_FLOAT_EQ(gm->petDamage, fox.basicDamage + 0.1f * 30);
  // A kind number beyond the save list reads level 0.
  fox.gameObject().SetName("petg40");
  fox.EffectNum();
  EXPECT_FLOAT_EQ(fox.petDamage, fox.basicDamage);
}

TEST_F(Pets, DayEventsStopThePetAndHideTheSpray) {
  LoadCompanions();
  pet& dragon = Pet("pets6");
  gm->gameStart = true;
  engine::GameObject& m = Monster(0.3f);
  gm->StargetObj = &m;
  // The distance to the monster is about 0.81 (0.3 across, 0.75 up), near enough to attack and so
  // to spray.
  dragon.transform().SetPosition({0.0f, 0.75f});
  Frames(2);
  EXPECT_TRUE(dragon.fireSpray->activeSelf());
  for (const char* event : {"gameOver", "stageClear", "gameStart"}) {
    // Spray and attack are switched on again for each event, since the one before has just ended
    // them.
    dragon.fireSpray->SetActive(true);
    dragon.anim->SetBool("pet_attack", true);
    if (std::string(event) == "gameOver") eventManger::instance->GameOver();
    if (std::string(event) == "stageClear") eventManger::instance->StageClear();
    if (std::string(event) == "gameStart") eventManger::instance->GameStart();
    // No frame runs after the event, so the pet must have reacted inside the event call itself.
    EXPECT_FALSE(dragon.fireSpray->activeSelf()) << event;
    EXPECT_FALSE(dragon.anim->GetBool("pet_attack")) << event;
    EXPECT_FLOAT_EQ(dragon.petSpeed, 0.0f) << event;
  }
}

}  // namespace
}  // namespace game::testing
