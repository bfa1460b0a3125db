/*
 * Strikes goblins with tagged hits or pet skills and samples speed, animation rate, flags, colours
 * and effect marks as time passes. The tests built on tables spawn a fresh goblin for each case,
 * so no status carries over from the one before. Timed endings run as named routines on the
 * monster, such as HitEnd, FrostEnd and ColorOrgin. Where statuses meet, the tests check the
 * routines as well as the flags, because a routine left running would restore speed or colour at
 * the wrong moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/support/DamageHelpers.h"

namespace game::testing {
namespace {

using Status = DamageScene;
using Strike = std::function<void(DamageScene&, monster&)>;

// The tag is captured by value, so the strike can be kept in a table after the argument is gone.
// Pet skills, which are method calls and not hits, fit the same type.
Strike HitWith(const std::string& tag) {
  return [tag](DamageScene& s, monster& m) { s.Hit(m, tag); };
}

// A goblin walks at 0.8; every sample is taken `after` seconds past the previous one.
TEST_F(Status, EachStatusSlowsForItsTimeAndThenRestoresTheSpeed) {
  LoadBattle();
  struct Sample {
    double after;
    float speed;
    float animRate;
  };
  struct Case {
    std::string name;
    Strike attack;
    std::vector<Sample> samples;
  };
  // A negative speed moves the goblin backwards. Frost, for example, first throws it back at -0.8,
  // slows it to half speed, 0.4, from 0.1 s to at least 0.5 s, and has let it go at 0.6 s.
  const std::vector<Case> cases = {
      {"knock-back", HitWith("soldierBowNone"), {{0, -0.8f, 1}, {0.1, 0.8f, 1}}},
      {"wind", HitWith("soldierwind"), {{0, -1.6f, 1}, {0.15, -1.6f, 1}, {0.1, 0.8f, 1}}},
      {"knight stun",
       HitWith("skill02"),
       {{0, -0.8f, 0}, {0.2, 0.01f, 0}, {0.85, 0.01f, 0}, {0.15, 0.8f, 1}}},
      {"lightning stun", HitWith("LightningBall_c"), {{0, 0, 0}, {0.45, 0, 0}, {0.1, 0.8f, 1}}},
      {"frost",
       HitWith("FrostBall"),
       {{0, -0.8f, 1}, {0.1, 0.4f, 0.4f}, {0.4, 0.4f, 0.4f}, {0.1, 0.8f, 1}}},
      {"ice spray",
       HitWith("iceSpray"),
       {{0, -0.8f, 1}, {0.1, 0.4f, 0.4f}, {0.4, 0.4f, 0.4f}, {0.1, 0.8f, 1}}},
      {"shepherd",
       [](DamageScene&, monster& m) { m.PetSkillfShepherd(); },
       {{0, 0.01f, 0}, {0.45, 0.01f, 0}, {0.1, 0.8f, 1}}},
  };
  for (const Case& c : cases) {
    monster& m = Goblin();
    m.ttarget = true;
    c.attack(*this, m);
    double at = 0;
    for (const Sample& s : c.samples) {
      Seconds(s.after);
      at += s.after;
      EXPECT_FLOAT_EQ(m.speed, s.speed) << c.name << " at " << at << " s";
      EXPECT_FLOAT_EQ(AnimRate(m), s.animRate) << c.name << " at " << at << " s";
    }
    EXPECT_FALSE(m.stun || m.Lightstun || m.forstAttack || m.windAttack || m.petSkillSp)
        << c.name << ": every flag is cleared at the end";
    // Unlike the flags above, this one has to be true once a status is over, and that holds after
    // every attack, not just the ice spray.
    EXPECT_TRUE(m.iceSprayAttack) << c.name;
  }
}

TEST_F(Status, AStunnedMonsterIsNeitherKnockedBackNorLightningStunnedNorFrozen) {
  LoadBattle();
  monster& m = Goblin();
  m.ttarget = true;
  Hit(m, "skill02");
  // Lets the stun's own knock-back pass, so the speed has settled at 0.01 and a second knock-back
  // would show.
  Seconds(0.2);
  Hit(m, "soldierBowNone");
  EXPECT_FALSE(m.IsRoutineRunning("HitEnd"));
  EXPECT_FLOAT_EQ(m.speed, 0.01f);
  Hit(m, "LightningBall_c");
  EXPECT_FALSE(m.IsRoutineRunning("LightStun"));
  EXPECT_FALSE(m.Lightstun);
  Hit(m, "FrostBall");
  EXPECT_FALSE(m.IsRoutineRunning("FrostEnd"));
  EXPECT_FALSE(m.forstAttack);
  m.PetSkillfShepherd();
  EXPECT_FALSE(m.petSkillSp) << "the shepherd cannot hold a stunned monster";
  // 33 is the shepherd's mark, so a refused hold must not leave its mark behind either.
  EXPECT_TRUE(Effects(33).empty());

  // Makes 1.2 s since the stun began, the time at which a stunned goblin walks again.
  Seconds(1.0);
  EXPECT_FALSE(m.stun);
  Hit(m, "iceSpray");
  EXPECT_FLOAT_EQ(m.speed, -0.8f) << "after the stun, nothing stale blocks the ice spray";
  Seconds(0.1);
  Hit(m, "soldierBowNone");
  EXPECT_TRUE(m.IsRoutineRunning("HitEnd"));
}

TEST_F(Status, TheKnightsStunTakesOverFromFrostAndLightning) {
  LoadBattle();
  monster& m = Goblin();
  m.ttarget = true;
  Hit(m, "FrostBall");
  Hit(m, "LightningBall_c");
  // Frost and lightning can hold together. Both must be active here, or the checks after the stun
  // would prove nothing.
  ASSERT_TRUE(m.forstAttack && m.Lightstun);
  Hit(m, "skill02");
  EXPECT_TRUE(m.stun);
  // Clearing the flags is not enough: either routine, left running, would set the walking speed
  // back in the middle of the stun.
  EXPECT_FALSE(m.IsRoutineRunning("FrostEnd") || m.IsRoutineRunning("LightStun"));
  EXPECT_FALSE(m.forstAttack || m.Lightstun);
  Seconds(1.2);
  EXPECT_FLOAT_EQ(m.speed, 0.8f);
  EXPECT_FALSE(m.stun);
}

TEST_F(Status, AtTheGateTheKnockBackAndTheFrostStop) {
  LoadBattle();
  monster& m = Goblin();
  m.ttarget = true;
  Hit(m, "soldierBowNone");
  Hit(m, "FrostBall");
  Hit(m, "door");
  EXPECT_TRUE(m.moveStop);
  EXPECT_FALSE(m.forstAttack);
  // Longer than both the knock-back and the frost last, so an ending that was still pending would
  // have put the speed back to 0.8 by now.
  Seconds(1.0);
  EXPECT_FLOAT_EQ(m.speed, 0.0f) << "no stopped slow restores the walking speed";
  EXPECT_FLOAT_EQ(AnimRate(m), 1.0f);
}

TEST_F(Status, TintsTurnThePartsAndFadeBackToWhite) {
  LoadBattle();
  const engine::Color red{1, 0, 0, 1};
  const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
  const engine::Color cyan{0, 1, 1, 1};
  const engine::Color green{0, 1, 0, 1};
  // The part colour is `first` right after the call and `then` from a tenth of a second on, until
  // `total` has passed. Tints with one colour throughout repeat it.
  struct Case {
    std::string name;
    void (monster::*tint)();
    engine::Color first;
    engine::Color then;
    double total;  // seconds until white again
  };
  const std::vector<Case> cases = {
      {"hit", &monster::ColorChange, red, yellow, 0.3},
      {"frost", &monster::FrostColorChange, cyan, cyan, 1.6},
      {"poison", &monster::PosionColorChange, green, green, 2.1},
      {"eagle", &monster::EagleColorChange, red, red, 1.1},
  };
  auto colours = [](const monster& m) {
    std::vector<engine::Color> out;
    for (const auto& part : m.parts)
      out.push_back(part->GetComponent<engine::SpriteRenderer>()->color);
    return out;
  };
  for (const Case& c : cases) {
    monster& m = Goblin();
    (m.*c.tint)();
    // Compares the whole list, so both of the goblin's parts must have turned, and a missing part
    // fails too.
    EXPECT_EQ(colours(m), std::vector<engine::Color>(2, c.first)) << c.name;
    Seconds(0.15);
    EXPECT_EQ(colours(m), std::vector<engine::Color>(2, c.then)) << c.name;
    // Samples fall at 0.15 s, at a tenth before the end and at a tenth after it. For the hit tint,
    // which lasts 0.3 s, that is 0.15, 0.2 and 0.4 s.
    Seconds(c.total - 0.25);
    EXPECT_EQ(colours(m), std::vector<engine::Color>(2, c.then)) << c.name;
    Seconds(0.2);
    EXPECT_EQ(colours(m), std::vector<engine::Color>(2, engine::Color::White())) << c.name;
  }
}

// Hits renewed every frame hold the first colour; the second follows a tenth of a second after
// the last renewal, and a renewal while it shows brings the first back and starts over.
TEST_F(Status, ARenewedHitTintHoldsRedAndFadesOnlyAfterTheLastRenewal) {
  LoadBattle();
  const engine::Color red{1, 0, 0, 1};
  const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
  monster& m = Goblin();
  const auto colour = [&] { return m.parts[0]->GetComponent<engine::SpriteRenderer>()->color; };
  // Half a second of renewals, longer than the 0.3 s a single tint lasts, so red can only hold if
  // each call starts the time over.
  for (int frame = 0; frame < 30; ++frame) {
    m.ColorChange();
    Seconds(1.0 / 60.0);
    EXPECT_EQ(colour(), red) << frame;
  }
  // With the frame after the last renewal this makes about 0.087 s, still under a tenth; the next
  // step brings it to about 0.137 s.
  Seconds(0.07);
  EXPECT_EQ(colour(), red) << "a tenth of a second has not passed since the last renewal";
  Seconds(0.05);
  EXPECT_EQ(colour(), yellow);
  // Renewed while yellow shows, the tint runs its full course again: yellow at 0.15 and 0.25 s,
  // white at 0.35 s.
  m.ColorChange();
  EXPECT_EQ(colour(), red);
  Seconds(0.15);
  EXPECT_EQ(colour(), yellow);
  Seconds(0.1);
  EXPECT_EQ(colour(), yellow);
  Seconds(0.1);
  EXPECT_EQ(colour(), engine::Color::White());
  EXPECT_FALSE(m.IsRoutineRunning("ColorOrgin"));
}

TEST_F(Status, MarksAppearOverTheMonsterAndTheAttachedOnesFollowIt) {
  LoadBattle();
  struct Case {
    std::string name;
    Strike attack;
    int effect;
    bool attached;
    float y;  // the mark's height; the monster stands at (2, 0) with its marks at 1.5
  };
  const std::vector<Case> cases = {
      {"burn", HitWith("FireBall"), 9, false, 1.5f},
      {"bomb blast", HitWith("soldierBombSkill"), 30, false, 0.0f},
      {"frost", HitWith("FrostBall"), 10, true, 1.5f},
      {"poison", HitWith("soldierBow"), 24, true, 1.5f},
      {"lightning", HitWith("LightningBall"), 20, false, 1.5f},
      {"stun stars", HitWith("skill02"), 5, false, 1.5f},
      {"pet mark", [](DamageScene&, monster& m) { m.PetSkillfZero(); }, 11, true, 1.5f},
      {"shepherd", [](DamageScene&, monster& m) { m.PetSkillfShepherd(); }, 33, true, 1.5f},
      {"eagle", [](DamageScene&, monster& m) { m.PetSkillEagle(); }, 34, true, 1.5f},
  };
  for (const Case& c : cases) {
    monster& m = Goblin(2.0f);
    m.ttarget = true;
    // Sets the height at which marks appear. The bomb blast ignores it and shows at the monster's
    // feet, at 0.
    m.stunPos = 1.5f;
    c.attack(*this, m);
    const std::vector<engine::GameObject*> marks = Effects(c.effect);
    ASSERT_EQ(marks.size(), 1u) << c.name;
    EXPECT_TRUE(marks[0]->activeSelf()) << c.name;
    EXPECT_FLOAT_EQ(marks[0]->transform().Position().x, 2.0f) << c.name;
    EXPECT_FLOAT_EQ(marks[0]->transform().Position().y, c.y) << c.name;
    // An attached mark is a child of the monster's "enemyUI" object and so moves with it. A free
    // one may have no parent at all, hence the null check first.
    const bool attached = marks[0]->parent() && marks[0]->parent()->name() == "enemyUI";
    EXPECT_EQ(attached, c.attached) << c.name;
    for (engine::GameObject* e : Effects(c.effect))
      spawner->GetDeadEffect(*e);
  }
}

TEST_F(Status, ALightningStrikeChainsFromWhereTheMonsterIsAFifthOfASecondLater) {
  LoadBattle();
  monster& m = Goblin(2.0f);
  m.ttarget = true;
  Hit(m, "LightningBall");
  EXPECT_TRUE(Effects(21).empty());
  // Moved between the strike and the chain, so a chain that remembered the place of the strike
  // would appear at (2, 0) and fail.
  m.transform().SetPosition({1.5f, 0.25f});
  Seconds(0.25);
  const std::vector<engine::GameObject*> chained = Effects(21);
  ASSERT_EQ(chained.size(), 1u);
  EXPECT_FLOAT_EQ(chained[0]->transform().Position().x, 1.5f);
  EXPECT_FLOAT_EQ(chained[0]->transform().Position().y, 0.25f);
}

TEST_F(Status, TheStunStarsLiveAsLongAsTheStunAndANewStunReplacesThem) {
  LoadBattle();
  record().level[4] = 100;  // 1.2 s
  monster& m = Goblin();
  Hit(m, "skill02");
  ASSERT_TRUE(m.stunStar);
  EXPECT_FLOAT_EQ(m.stunStar->GetComponent<effectDel>()->coolTime, 1.2f);
  // Kept only to compare addresses. The star may be gone after the second stun, so it must not be
  // read through this pointer.
  engine::GameObject* first = m.stunStar.get();
  Seconds(0.5);
  Hit(m, "skill02");
  // Gives the replaced star a frame to go before the stars are counted.
  Frames(1);
  EXPECT_EQ(Effects(5).size(), 1u);
  EXPECT_NE(m.stunStar.get(), first);
}

TEST_F(Status, PetMarksLastByThePetValueAndTheSoldier) {
  LoadBattle();
  gm->petDamage = 100.0f;
  struct Case {
    std::string name;
    void (monster::*skill)();
    bool monster::*flag;
    std::string soldier;
    double duration;
  };
  // With a pet value of 100 the mark lasts 3 s and the hold 1 s; soldier 16 doubles the mark and
  // soldier 12 the hold.
  const std::vector<Case> cases = {
      {"mark", &monster::PetSkillfZero, &monster::petSkill00, "null", 3.0},
      {"mark with soldier 16", &monster::PetSkillfZero, &monster::petSkill00, "soldier16", 6.0},
      {"hold", &monster::PetSkillfShepherd, &monster::petSkillSp, "null", 1.0},
      {"hold with soldier 12", &monster::PetSkillfShepherd, &monster::petSkillSp, "soldier12", 2.0},
  };
  for (const Case& c : cases) {
    gm->soldierName = c.soldier;
    monster& m = Goblin();
    (m.*c.skill)();
    Seconds(c.duration - 0.1);
    EXPECT_TRUE(m.*c.flag) << c.name;
    (m.*c.skill)();  // restarted: the time starts over
    // For the plain mark this is 5.8 s after the first call, well past its 3 s, so the flag can
    // only still be set if the second call restarted the time.
    Seconds(c.duration - 0.1);
    EXPECT_TRUE(m.*c.flag) << c.name;
    Seconds(0.2);
    EXPECT_FALSE(m.*c.flag) << c.name;
  }
}

}  // namespace
}  // namespace game::testing
