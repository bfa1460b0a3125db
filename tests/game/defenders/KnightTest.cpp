/*
 * Drives the knight through the hero scene and checks how he picks a target, walks, swings, runs
 * his two skills and follows the auto attack toggle. Tests place him and the monsters by x, step
 * frames and compare his position, speed, animator state and colliders. The target found in a
 * frame steers the movement after it, so a frame is stepped between placing a monster and
 * measuring. Loops over several cases remove their monster and restore what a case changed, since
 * the scene is loaded once per test. A second fixture adds the toggle and its two pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Toggle.h"
#include "tests/game/support/HeroScene.h"

namespace game::testing {
namespace {

using Knight = HeroScene;

TEST_F(Knight, TheLaterOfTwoEqualMonstersBecomesTheTargetAndAloneCarriesTheFlag) {
  Load();
  PlaceKnight(0.0f);
  engine::GameObject& right = Monster(1.0f);
  // Both monsters are one unit away, and the one added later wins, so an equal distance replaces
  // the earlier find.
  engine::GameObject& left = Monster(-1.0f);
  engine::GameObject& far = Monster(4.0f);
  // A flag left over on a monster that is not the target; the search has to clear it.
  far.GetComponent<monster>()->starget = true;
  Frames(1);
  EXPECT_EQ(knight->target.get(), &left);
  EXPECT_EQ(gm->StargetObj.get(), &left);
  EXPECT_TRUE(left.GetComponent<monster>()->starget);
  EXPECT_FALSE(right.GetComponent<monster>()->starget);
  EXPECT_FALSE(far.GetComponent<monster>()->starget);

  // The ranged flag is kept apart, and any other search number marks nothing.
  autoTarget& finder = *knight->gameObject().GetComponent<autoTarget>();
  // The last argument chooses the flag: 1 marks ttarget, and starget on the left monster is left
  // alone.
  EXPECT_EQ(finder.tGetNearEnemy(3.9f, 0.0f, 1), &far);
  EXPECT_TRUE(far.GetComponent<monster>()->ttarget);
  EXPECT_TRUE(left.GetComponent<monster>()->starget);
  // With 2 the nearest monster is still returned, but no flag is set and the one on the far
  // monster stays.
  EXPECT_EQ(finder.tGetNearEnemy(1.1f, 0.0f, 2), &right);
  EXPECT_FALSE(right.GetComponent<monster>()->starget);
  EXPECT_FALSE(right.GetComponent<monster>()->ttarget);
  EXPECT_TRUE(far.GetComponent<monster>()->ttarget);
}

TEST_F(Knight, WithoutAListedMonsterHeKeepsHisLastTargetUntilItIsGoneAndThenDoesNothing) {
  Load();
  PlaceKnight(0.0f);
  gm->gameStart = true;
  engine::GameObject& m = Monster(1.5f);
  Frames(1);
  spawner->spawnObjList.clear();  // unlisted, but still in the game
  Frames(1);
  EXPECT_EQ(knight->target.get(), &m);

  world.Destroy(m);
  // Set while there is no target, so the skill stays pending and he does not move.
  knight->skillType = _skillType::skill01;
  const float x = KnightX();
  Seconds(0.5);
  EXPECT_FALSE(knight->target);
  EXPECT_FLOAT_EQ(KnightX(), x);
  EXPECT_EQ(knight->skillType, _skillType::skill01) << "the run waits for a target";

  Monster(1.5f);
  Seconds(0.2);
  // The run goes left to the gate, so x falls although the new monster stands to his right.
  EXPECT_LT(KnightX(), x) << "with a target again the pending run starts";
}

TEST_F(Knight, MovesByTheSixChecksAndLeavesTheExactEdgesAlone) {
  Load();
  gm->gameStart = true;
  record().autoCheck = true;
  knight->AutoAttackStart();
  struct Case {
    const char* what;
    float knightX;
    float monsterX;
    int direction;  // -1 left, 0 still, 1 right
    bool swings;
  };
  // Reach is a distance, 0.6 on either side, but the far edge is the monster's own x, 2.0. The
  // third row shows this: from 1.35 to 3.0 is only 1.65, yet he stays put because the monster is
  // past the edge and he is past 1.3. Exactly on 0.6 or 2.0 none of the checks applies, so he
  // neither walks nor swings.
  const Case cases[] = {
      {"exactly at reach", 0.0f, 0.6f, 0, false},
      {"exactly at the far edge", 0.0f, 2.0f, 0, false},
      {"beyond the far edge, knight past 1.3", 1.35f, 3.0f, 0, false},
      {"beyond the far edge, knight short of 1.3", 0.0f, 3.0f, 1, false},
      {"ahead within the edge", 0.0f, 1.0f, 1, false},
      {"behind him", 0.0f, -1.0f, -1, false},
      {"within reach ahead", 0.0f, 0.5f, 0, true},
      {"within reach behind", 0.0f, -0.5f, 0, true},
  };
  for (const Case& c : cases) {
    PlaceKnight(c.knightX);
    // Ends a swing left from the case before, which would otherwise be taken for this one's.
    knight->anim->Play("idle");
    engine::GameObject& m = Monster(c.monsterX);
    Frames(1);
    const float before = KnightX();
    Seconds(0.1);
    const float moved = KnightX() - before;
    const int direction = moved > 1e-4f ? 1 : (moved < -1e-4f ? -1 : 0);
    EXPECT_EQ(direction, c.direction) << c.what;
    EXPECT_EQ(knight->anim->IsInState("varlan_Attack"), c.swings) << c.what;
    EXPECT_EQ(knight->facingRight, c.monsterX > c.knightX) << c.what;
    // On the exact edges he stands still without his speed being set. The monster at 3.0 is left
    // out, as stopping past 1.3 sets the speed to 0.
    if (c.direction == 0 && !c.swings && c.monsterX <= 2.0f) {
      EXPECT_FLOAT_EQ(knight->playerSpeed, player::kWalkSpeed) << c.what << ": speed untouched";
    }
    Remove(m);
    Frames(1);
    knight->StageClear("gameStart");
    // A case may have set the speed to 0, and the next one expects the normal value.
    knight->playerSpeed = player::kWalkSpeed;
  }
}

TEST_F(Knight, WalksRightTowardAFarMonsterOnlyUntilOnePointThree) {
  Load();
  gm->gameStart = true;
  PlaceKnight(0.0f);
  Monster(6.0f);
  Seconds(3.0);
  EXPECT_GT(KnightX(), player::kWalkEdge);
  // He stops in the step after he crosses 1.3, so he may overshoot by one step of 0.02 s: 0.65 *
  // 0.02 = 0.013.
  EXPECT_LE(KnightX(), player::kWalkEdge + player::kWalkSpeed * 0.02f + 1e-5f);
  EXPECT_FLOAT_EQ(knight->playerSpeed, 0.0f);
  EXPECT_FLOAT_EQ(knight->anim->GetFloat("varlan_Walk"), 0.0f);
  const float stopped = KnightX();
  Seconds(1.0);
  EXPECT_FLOAT_EQ(KnightX(), stopped);
}

TEST_F(Knight, WalksAtPointSixFiveAndTenPercentFasterWithASpeedCostumeSlotOfTen) {
  Load();
  gm->gameStart = true;
  for (float costume : {0.0f, 10.0f}) {
    gm->varlanCosDamage[5] = costume;
    // Writing the slot is not enough; this event makes him work out his speed again. A slot of 10
    // gives 0.65 * 1.1 = 0.715.
    eventManger::instance->SCosSpeedBuy("buy");
    Seconds(0.2);
    // Leaves room for the measurement: after a second of walking he is still left of -0.7, far
    // from the monster and from 1.3.
    PlaceKnight(-1.5f);
    engine::GameObject& m = Monster(1.9f);
    Frames(2);
    EXPECT_NEAR(MeasuredSpeed(1.0), 0.65f * (1.0f + costume / 100.0f), 1e-3f)
        << "costume " << costume;
    Remove(m);
  }
}

TEST_F(Knight, SkillOneRunsToTheGateAtTheUpgradedSpeedAndEndsPastIt) {
  Load();
  gm->gameStart = true;
  ListenToSpeech();
  for (int upgrade : {0, 100}) {
    record().level[3] = upgrade;
    // Level 100 gives 1.1, so the run goes at 1.95 * 1.1 = 2.145 and the animation plays at 3.3.
    const float boost = 1.0f + static_cast<float>(upgrade) * 0.001f;
    PlaceKnight(1.0f);
    engine::GameObject& m = Monster(1.3f);
    Frames(1);
    eventManger::instance->SkillClick("varlanSkill01");
    Frames(2);
    EXPECT_NEAR(MeasuredSpeed(0.5), 1.95f * boost, 1e-3f) << "level " << upgrade;
    EXPECT_FALSE(knight->facingRight) << "he faces the gate";
    EXPECT_FLOAT_EQ(knight->anim->speed, 3.0f * boost);
    // At most 300 frames, or five seconds, so a run that does not end fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 300 && knight->skillType != _skillType::nomal; ++i)
      Frames(1);
    EXPECT_EQ(knight->skillType, _skillType::nomal);
    EXPECT_LT(KnightX(), player::kGate);
    // The run ends in the step that passes the gate, so he is beyond it by one step at most, 0.039
    // at level 0.
    EXPECT_GT(KnightX(), player::kGate - 1.95f * boost * 0.02f - 1e-5f) << "no further";
    EXPECT_FLOAT_EQ(knight->anim->speed, 1.0f);
    Remove(m);
    Frames(1);
  }
  ASSERT_FALSE(speech.empty());
  EXPECT_EQ(speech.front(), std::make_pair(std::string("varlan"), std::string("sskill01text")));

  // Already at or past the gate: the run ends in the step it begins.
  for (float x : {-2.0f, -2.5f}) {
    PlaceKnight(x);
    engine::GameObject& m = Monster(-1.0f);
    Frames(1);
    knight->SkillClick("varlanSkill01");
    Seconds(0.05);
    EXPECT_EQ(knight->skillType, _skillType::nomal) << "at " << x;
    Remove(m);
  }
}

TEST_F(Knight, TheAttackControlSwingsAtOnceWhenWalkingAndByTriggerWhenStanding) {
  Load();
  struct Case {
    float speed;
    _skillType pending;
    bool playsAtOnce;
    bool trigger;
  };
  // A walking knight swings at once, a standing one through the trigger, and a speed between the
  // two does nothing. A pending skill blocks the swing even when he stands.
  for (const Case& c :
       {Case{0.65f, _skillType::nomal, true, false}, Case{0.0f, _skillType::nomal, false, true},
        Case{0.1f, _skillType::nomal, false, false},
        Case{0.0f, _skillType::skill02, false, false}}) {
    knight->anim->Play("idle");
    knight->anim->ResetTrigger("varlan_Attack");
    knight->playerSpeed = c.speed;
    knight->skillType = c.pending;
    knight->Attack();
    EXPECT_EQ(knight->anim->IsInState("varlan_Attack"), c.playsAtOnce) << c.speed;
    // No frame is stepped after Attack, so a trigger it has set is still waiting and can be read.
    EXPECT_EQ(knight->anim->GetBool("varlan_Attack"), c.trigger) << c.speed;
  }
}

TEST_F(Knight, ASwingOpensTheSwordOnlyInItsCutAndAStandstillClosesIt) {
  Load();
  gm->gameStart = true;
  knight->AutoAttack(true);
  PlaceKnight(0.0f);
  Monster(0.5f);
  bool cut = false;
  bool blocked = false;
  // One second is long enough to hold a whole swing, so both flags must have been seen by the end.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const bool open = knight->WeaponCollider->enabled();
    if (open) {
      EXPECT_TRUE(knight->anim->IsInState("varlan_Attack")) << "frame " << i;
    }
    cut = cut || open;
    blocked = blocked || knight->attackCheck;
  }
  EXPECT_TRUE(cut);
  EXPECT_TRUE(blocked);

  // GameOver has to arrive while the sword is open, or the checks below would pass without it
  // closing anything. Auto attack keeps the swings coming until then.
  while (!knight->WeaponCollider->enabled())
    Frames(1);
  eventManger::instance->GameOver();
  EXPECT_FALSE(knight->WeaponCollider->enabled());
  EXPECT_FALSE(knight->attackCheck);
  EXPECT_FLOAT_EQ(knight->anim->GetFloat("varlan_Walk"), 0.0f);
}

TEST_F(Knight, SkillTwoShowsTheStunAreaForAFifthOfASecondWithItsEffect) {
  Load();
  gm->gameStart = true;
  ListenToSpeech();
  PlaceKnight(0.0f);
  Monster(1.5f);
  Frames(1);
  eventManger::instance->SkillClick("varlanSkill02");
  Frames(2);
  EXPECT_TRUE(knight->anim->IsInState("varlan_skill02"));
  // The pending skill is used up as the animation begins, well before the stun area appears.
  EXPECT_EQ(knight->skillType, _skillType::nomal);
  EXPECT_FALSE(knight->SkillCollider->activeSelf());
  Seconds(0.25);
  EXPECT_TRUE(knight->SkillCollider->activeSelf());
  ASSERT_EQ(speech.size(), 1u);
  EXPECT_EQ(speech[0].second, "sskill02text");
  // The area is read about 0.28 s and 0.48 s after the click, once inside its fifth of a second
  // and once after it.
  Seconds(0.2);
  EXPECT_FALSE(knight->SkillCollider->activeSelf());
  std::size_t strikes = 0;
  // Entries in the effect list can be empty, so each is tested before its name is read.
  for (const auto& e : spawner->effectObjList)
    strikes += e && e->name() == "effect4";
  EXPECT_EQ(strikes, 1u);
}

// Adds the auto attack toggle and its on and off pictures to the hero scene. They are wired to the
// knight while the scene loads, so the saved setting already shows on them when Load returns.
class KnightControls : public HeroScene {
 protected:
  engine::Toggle* toggle = nullptr;
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
  void LoadWithControls() {
    extra = [this](engine::World& w) {
      toggle = &w.CreateObject("AutoToggle").AddComponent<engine::Toggle>();
      on = &w.CreateObject("AutoOn");
      off = &w.CreateObject("AutoOff");
      player& k = *w.Find("Heroes/varlan")->GetComponent<player>();
      k.autoToggle = toggle;
      k.autoButton[0] = on;
      k.autoButton[1] = off;
    };
    Load();
  }
};

TEST_F(KnightControls, TheToggleSwitchesAutoAttackSavesItAndCountsForQuestFiveUntilItIsDone) {
  LoadWithControls();
  EXPECT_FALSE(toggle->isOn()) << "the starting record has it off";
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  struct Case {
    bool done;
    bool switchOn;
    int counted;
  };
  for (const Case& c : {Case{false, true, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
    record().AchieveDone[5] = c.done;
    // Puts the toggle in the opposite state silently, so that SetIsOn is a real change and its
    // listeners run.
    toggle->SetIsOnWithoutNotify(!c.switchOn);
    const int before = record().AchievePoint[5];
    toggle->SetIsOn(c.switchOn);
    EXPECT_EQ(knight->autoAttack, c.switchOn);
    EXPECT_EQ(record().autoCheck, c.switchOn);
    EXPECT_EQ(on->activeSelf(), c.switchOn);
    EXPECT_EQ(off->activeSelf(), !c.switchOn);
    // Only switching on counts, and only while the quest is not done.
    EXPECT_EQ(record().AchievePoint[5] - before, c.counted) << "done " << c.done;
  }

  // The saved setting is applied without counting anything.
  record().autoCheck = true;
  // With the quest done the count would stand still anyway and the check would prove nothing.
  record().AchieveDone[5] = false;
  const int before = record().AchievePoint[5];
  knight->AutoAttackStart();
  EXPECT_TRUE(knight->autoAttack);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_EQ(record().AchievePoint[5], before);
}

TEST_F(Knight, LevelUpsShowTheirEffectOnlyForEachHerosOwnUpgrades) {
  Load();
  struct Case {
    int message;
    bool atKnight;
    bool atArcher;
  };
  // Messages 0, 20 and 21 belong to the knight, 1, 22 and 23 to the archer; 2, 3 and 24 show the
  // effect at neither.
  for (const Case& c : {Case{0, true, false}, Case{20, true, false}, Case{21, true, false},
                        Case{1, false, true}, Case{22, false, true}, Case{23, false, true},
                        Case{2, false, false}, Case{3, false, false}, Case{24, false, false}}) {
    spawner->effectObjList.clear();
    // The position sent is away from both heroes, so a match below means the effect was placed at
    // the hero himself.
    eventManger::instance->LevelUp(c.message, {5.0f, 5.0f});
    bool knightShown = false;
    bool archerShown = false;
    for (const auto& e : spawner->effectObjList) {
      if (!e || e->name() != "effect6") continue;
      const engine::Vec2 p = e->transform().Position();
      knightShown = knightShown || p == knight->transform().Position();
      archerShown = archerShown || p == archer->transform().Position();
    }
    EXPECT_EQ(knightShown, c.atKnight) << c.message;
    EXPECT_EQ(archerShown, c.atArcher) << c.message;
  }
}

}  // namespace
}  // namespace game::testing
