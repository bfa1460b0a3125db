/*
 * Runs the archer inside the hero scene and checks when he shoots, what his two skills do and how
 * his arrows fly. A test loads the scene, sets gm->gameStart where he has to act, places monsters
 * by x and steps simulated time, so its expectations depend on the frames stepped before them.
 * Skills start through SkillClick on the shared event manager. The outcome is read from flags on
 * gm and the archer, his animator, the recorded speech and the arrows in the scene, which the
 * longer tests hand back to the spawner before they count again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/game/support/HeroScene.h"

namespace game::testing {
namespace {

using Archer = HeroScene;

std::size_t Tagged(const std::vector<engine::GameObject*>& arrows, const std::string& tag) {
  std::size_t n = 0;
  // CompareTag's bool adds as 0 or 1, so an empty list gives 0.
  for (const engine::GameObject* a : arrows)
    n += a->CompareTag(tag);
  return n;
}

TEST_F(Archer, ShootsAndUsesSkillsOnlyAtATargetCloserThanTwoPointThree) {
  Load();
  gm->gameStart = true;
  ListenToSpeech();
  struct Case {
    float x;
    bool shoots;
    bool tooFar;
  };
  // The limit is strict on both sides: at 2.29 he shoots, at 3.0 he says the target is too far,
  // and at exactly 2.3 he does neither.
  for (const Case& c :
       {Case{2.29f, true, false}, Case{2.3f, false, false}, Case{3.0f, false, true}}) {
    speech.clear();
    engine::GameObject& m = Monster(c.x);
    Seconds(2.0);
    // A target is picked whatever its distance; range holds back only the shots and the skills.
    EXPECT_EQ(archer->target.get(), &m);
    EXPECT_EQ(Arrows().empty(), !c.shoots) << c.x;
    eventManger::instance->SkillClick("thomasSkill02");
    EXPECT_EQ(gm->targetChange, c.shoots) << c.x;
    // Rapid fire is ended by hand, routine and flag together, so that the click on the other skill
    // is judged from the same state in each case.
    archer->StopRoutine("TargetFalse");
    gm->targetChange = false;
    eventManger::instance->SkillClick("thomasSkill01");
    EXPECT_EQ(archer->anim->IsInState("thomas_Attack"), c.shoots) << c.x;
    std::size_t tooFar = 0;
    for (const auto& [who, key] : speech)
      tooFar += who == "thomas" && key == "thomaslong";
    // Each of the two refused clicks adds one line, hence 2 at x 3.0.
    EXPECT_EQ(tooFar, c.tooFar ? 2u : 0u) << c.x;
    Remove(m);
    Seconds(1.0);  // the shots under way are released
    // Leftover arrows would break the next case's check that none were shot.
    for (engine::GameObject* a : Arrows())
      spawner->GetDeadEffect(*a);
    Frames(1);
  }
}

TEST_F(Archer, TheIntervalRestartsEvenWhileTheTargetIsOutOfRange) {
  Load();
  gm->gameStart = true;
  engine::GameObject& m = Monster(2.5f);
  Seconds(1.0);  // the first due time passes with the monster out of range
  // Due times fall about one second apart, near 1.0 and 2.0. Coming into range after the first one
  // therefore gives no arrow at 1.6 and exactly one at 2.2.
  m.transform().SetPosition({2.2f, 0.0f});
  Seconds(0.6);
  EXPECT_TRUE(Arrows().empty()) << "the next shot waits for the next due time";
  Seconds(0.6);
  EXPECT_EQ(Arrows().size(), 1u);
}

TEST_F(Archer, GameOverSuspendsShootingUntilTheNextStart) {
  Load();
  gm->gameStart = true;
  Monster(1.0f);
  eventManger::instance->GameOver();
  // With the flag set back by hand, gameStart cannot be what holds his fire; the suspension
  // outlasts it until the GameStart event.
  gm->gameStart = true;
  Seconds(2.5);
  EXPECT_TRUE(Arrows().empty());
  eventManger::instance->GameStart();  // which ends the monsters of the day
  gm->gameStart = true;
  Monster(1.0f);
  Seconds(1.1);
  EXPECT_FALSE(Arrows().empty());
}

TEST_F(Archer, RapidFireShootsEveryFifthOfASecondAtTheKnightsTarget) {
  Load();
  gm->gameStart = true;
  ListenToSpeech();
  PlaceKnight(1.5f);
  // The two heroes need different targets here: this monster is the archer's, the one at 1.8 is
  // nearest to the knight at 1.5. Rapid fire must then aim at the knight's.
  engine::GameObject& nearGate = Monster(-1.5f);
  engine::GameObject& nearKnight = Monster(1.8f);
  Seconds(1.2);
  ASSERT_EQ(archer->target.get(), &nearGate);
  ASSERT_EQ(knight->target.get(), &nearKnight);
  for (engine::GameObject* a : Arrows())
    spawner->GetDeadEffect(*a);
  speech.clear();

  eventManger::instance->SkillClick("thomasSkill02");
  Seconds(1.0);  // the interval running at the click ends first
  // Drops what was shot while the old interval ran out, so the next second holds rapid fire alone.
  for (engine::GameObject* a : Arrows())
    spawner->GetDeadEffect(*a);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(archer->bowfirelate, 0.2f);
  EXPECT_FLOAT_EQ(archer->anim->speed, 2.5f);
  const auto arrows = Arrows();
  // One second at 0.2 s a shot is five arrows; one more or less allows for where the window falls
  // between shots.
  EXPECT_GE(arrows.size(), 4u);
  EXPECT_LE(arrows.size(), 6u);
  EXPECT_EQ(Tagged(arrows, "tskill02"), arrows.size());
  for (const engine::GameObject* a : arrows) {
    EXPECT_EQ(a->GetComponent<thomasBow>()->sunset, nearKnight.transform().Position());
    EXPECT_FLOAT_EQ(a->transform().LocalScale().y, 1.5f);
  }
  ASSERT_FALSE(speech.empty());
  EXPECT_EQ(speech.back(), std::make_pair(std::string("thomas"), std::string("tskill02text")));
}

TEST_F(Archer, RapidFireLastsThreeSecondsAndTenPercentLongerAtUpgradeLevelHundred) {
  Load();
  gm->gameStart = true;
  Monster(1.0f);
  Seconds(0.1);
  for (int upgrade : {0, 100}) {
    record().level[6] = upgrade;
    // Level 0 gives 3.0 s and level 100 gives 1.1 * 3.0 = 3.3 s. The flag is read 0.05 s before
    // and after that end.
    const double lasts = (1.0 + upgrade * 0.001) * 3.0;
    eventManger::instance->SkillClick("thomasSkill02");
    EXPECT_FALSE(gm->Tskill01Use);
    Seconds(lasts - 0.05);
    EXPECT_TRUE(gm->targetChange) << "level " << upgrade;
    Seconds(0.1);
    EXPECT_FALSE(gm->targetChange) << "level " << upgrade;
    EXPECT_TRUE(archer->attackStop) << "a pause before normal shooting";
    Seconds(0.2);
    EXPECT_FALSE(archer->attackStop);
    EXPECT_TRUE(gm->Tskill01Use);
    EXPECT_FALSE(gm->Tskill02Use);
    EXPECT_FLOAT_EQ(archer->anim->speed, 1.0f);
    // This is 0.4 s after the end, by which time the interval must have recovered too.
    Seconds(0.15);
    EXPECT_FLOAT_EQ(archer->bowfirelate, 1.0f) << "the normal interval is back";
  }
}

TEST_F(Archer, ThePowerArrowFollowsAWindUpInWhichRapidFireCannotStart) {
  Load();
  gm->gameStart = true;
  ListenToSpeech();
  engine::GameObject& m = Monster(1.0f);
  Frames(1);
  eventManger::instance->SkillClick("thomasSkill01");
  EXPECT_TRUE(archer->anim->IsInState("thomas_Attack"));
  EXPECT_TRUE(archer->attackStop);
  EXPECT_EQ(gm->ttargetObj.get(), &m);
  ASSERT_EQ(speech.size(), 1u);
  EXPECT_EQ(speech[0].second, "tskill01text");
  // A click during the wind-up is refused, so targetChange stays false.
  eventManger::instance->SkillClick("thomasSkill02");
  EXPECT_FALSE(gm->targetChange);
  // Two frames at most separate the click from this wait: no power arrow has left after 0.35 s,
  // and one has by 0.45 s.
  Seconds(0.35);
  EXPECT_EQ(Tagged(Arrows(), "tskill01"), 0u);
  Seconds(0.1);
  const auto arrows = Arrows();
  ASSERT_EQ(Tagged(arrows, "tskill01"), 1u);
  EXPECT_FLOAT_EQ(arrows[0]->transform().LocalScale().y, 1.75f);
  EXPECT_FALSE(archer->attackStop);
  EXPECT_TRUE(gm->Tskill02Use);
}

TEST_F(Archer, ThePowerArrowCutsRapidFireShort) {
  Load();
  gm->gameStart = true;
  Monster(1.0f);
  Frames(1);
  eventManger::instance->SkillClick("thomasSkill02");
  Seconds(0.5);
  // Rapid fire would run for three seconds; the power arrow ends it after half a second, although
  // the reverse is refused.
  eventManger::instance->SkillClick("thomasSkill01");
  Frames(2);
  EXPECT_FALSE(gm->targetChange);
  Seconds(0.45);
  EXPECT_EQ(Tagged(Arrows(), "tskill01"), 1u);
}

TEST_F(Archer, AnArrowTiltsAndSpinsBySideIsMirroredOnceOnTheLeftAndArrivesInOneSecond) {
  Load();
  gm->gameStart = true;
  archer->attackStop = true;  // only the arrow released by hand flies
  const engine::Vec2 at = archer->transform().Position();
  struct Case {
    float side;
    float mirror;
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
    engine::GameObject& m = Monster(at.x + 1.0f * c.side);  // still short of the castle's back
    Frames(1);
    spawner->ThomasAttackMon("nomal", at.x + 0.2f * c.side, at.y + 0.3f);
    Frames(3);
    engine::GameObject& arrow = *Arrows().back();
    const float first = arrow.transform().Rotation();
    EXPECT_NEAR(first, 45.0f * c.side, 10.0f);
    Seconds(0.2);
    const float later = arrow.transform().Rotation();
    // At 120 degrees a second, 0.2 s turns the arrow by 24 degrees, clockwise on the right and the
    // other way on the left. The tolerance of 3 covers one frame's turn of 2 degrees.
    EXPECT_NEAR(later - first, -120.0f * c.side * 0.2f, 3.0f) << "nose turns down";
    EXPECT_FLOAT_EQ(arrow.transform().LocalScale().x, c.mirror);
    // With the three frames and 0.2 s before, the arrow has now flown about 1.15 s, past its one
    // second of flight.
    Seconds(0.9);
    EXPECT_LT(engine::Vec2::Distance(arrow.transform().Position(), m.transform().Position()),
              1e-3f);
    Remove(m);
    spawner->GetDeadEffect(arrow);
    Frames(1);
  }
}

TEST_F(Archer, TheStateDumpShowsTheKnightAndTheArchersTargets) {
  Load();
  PlaceKnight(0.5f);
  engine::GameObject& m = Monster(1.25f);
  knight->skillType = _skillType::skill02;
  Frames(1);
  const nlohmann::ordered_json live = world.liveFigures().Collect();
  EXPECT_FLOAT_EQ(live["knight"]["x"].get<float>(), 0.5f);
  // The dump writes the enum as its number.
  EXPECT_EQ(live["knight"]["skillType"], 2);
  EXPECT_EQ(live["knight"]["target"]["x"].get<float>(), 1.25f);
  EXPECT_EQ(live["archer"]["target"]["name"], m.name());
  Remove(m);
  Frames(1);
  // A lost target stays in the dump as null instead of keeping the old name.
  EXPECT_TRUE(world.liveFigures().Collect()["archer"]["target"].is_null());
}

}  // namespace
}  // namespace game::testing
