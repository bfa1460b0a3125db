/*
 * Checks when a hero's skill button releases its skill and when it starts to cool down, by hand
 * and by itself under the auto buff. The fixture builds the shared hub and controller, and Button
 * adds a skill button wired to the knight. Tests set targets, distances and flags on gm, then call
 * a press method, Update or FixedUpdate directly. What got through is read from released, the
 * cooldown from Fill(): 0 is ready, 1 has just begun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/defenders/player.h"
#include "game/defenders/skillCoolTime.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "tests/game/support/GameWorld.h"

namespace game {
namespace {

// One skill button with its cooldown, the hub, the controller and the knight, none of them
// started: the tests call the button's rules directly and watch the skill names on the hub.
class SkillCoolTimeTest : public testing::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    hub = &world.CreateObject("hub", nullptr, false).AddComponent<eventManger>();
    eventManger::instance = hub;
    gm = &world.CreateObject("gm", nullptr, false).AddComponent<gameManger>();
    gameManger::instance = gm;
    gm->gameStart = true;
    knight = &world.CreateObject("varlan", nullptr, false).AddComponent<player>();
    monster = &world.CreateObject("monster", nullptr, false);
    // Records each skill name the hub announces, so the size of released counts the presses that
    // got through.
    hub->skillClick.Add(this, [this](const std::string& name) { released.push_back(name); });
  }
  // The skill's name is given to the parent object and is the name that later appears in released.
  // The cooldown component sits on a child together with its fill image, and both cooldown fields
  // start equal.
  skillCoolTime& Button(const std::string& skill, _SkillType type, float cooldown = 10.0f) {
    auto& parent = world.CreateObject(skill, nullptr, false);
    parent.AddComponent<engine::Button>();
    auto& image = world.CreateObject("CoolTime", &parent, false);
    auto& fill = image.AddComponent<engine::Image>();
    fill.type = engine::Image::Type::kFilled;
    // Starts empty, so a new button is ready at once.
    fill.fillAmount = 0.0f;
    auto& k = image.AddComponent<skillCoolTime>();
    k.coolTime = cooldown;
    k._cooltime = cooldown;
    k.SkillType = type;
    k.knight = knight;
    return k;
  }
  void Place(engine::GameObject& o, float x) { o.transform().SetPosition({x, 0.0f}); }

  eventManger* hub = nullptr;
  gameManger* gm = nullptr;
  player* knight = nullptr;
  engine::GameObject* monster = nullptr;
  std::vector<std::string> released;
};

TEST_F(SkillCoolTimeTest, ArcherButtonAtTheRangeEdgeCoolsDownAndFarTargetsOnlyAnswer) {
  skillCoolTime& k = Button("thomasSkill01", _SkillType::Tskill01);
  gm->ttargetObj = monster;
  // At 2.5 the press is announced but Fill stays 0, so the next press is accepted too. At 2.3 the
  // target is in range and the cooldown begins, which blocks the third press: released holds one,
  // two and again two names.
  Place(*monster, 2.5f);
  k.CoolTimeThoms01();
  EXPECT_EQ(k.Fill(), 0.0f) << "too far: no cooldown";
  EXPECT_EQ(released, std::vector<std::string>{"thomasSkill01"});
  Place(*monster, 2.3f);
  k.CoolTimeThoms01();
  EXPECT_EQ(k.Fill(), 1.0f);
  EXPECT_EQ(released.size(), 2u);
  k.CoolTimeThoms01();
  EXPECT_EQ(released.size(), 2u) << "cooling: the press is ignored";
}

TEST_F(SkillCoolTimeTest, CastleBlowReleasesKnightSkillOneOnlyUnderTheAutoBuff) {
  skillCoolTime& k = Button("varlanSkill01", _SkillType::Sskill01);
  gm->StargetObj = monster;
  Place(knight->gameObject(), 0.5f);
  k.Update();
  k.MonsterCastleAttack(5.0f);
  EXPECT_TRUE(released.empty());
  gm->skillAuto = true;
  // Update runs once more so that the button sees the buff before the blow. Update and the blow
  // together must release the skill exactly once.
  k.Update();
  k.MonsterCastleAttack(5.0f);
  EXPECT_EQ(released, std::vector<std::string>{"varlanSkill01"});
}

TEST_F(SkillCoolTimeTest, KnightSkillTwoFiresByItselfOnlyStandingCloseToANearTarget) {
  // The first row meets all the conditions and each later row breaks just one: the target at 1.3
  // instead of 1.2, lastDist at 0.6 instead of 0.5, or a knight who is moving.
  const struct {
    float x, dist, speed;
    bool fires;
  } cases[] = {{1.2f, 0.5f, 0.0f, true},
               {1.3f, 0.5f, 0.0f, false},
               {1.2f, 0.6f, 0.0f, false},
               {1.2f, 0.5f, 1.0f, false}};
  gm->skillAuto = true;
  gm->StargetObj = monster;
  for (const auto& c : cases) {
    released.clear();
    // Each row gets a new button, since the first one is left cooling down and could not fire
    // again for a reason that has nothing to do with the row.
    skillCoolTime& k = Button("varlanSkill02", _SkillType::Sskill02);
    Place(*monster, c.x);
    gm->lastDist = c.dist;
    knight->playerSpeed = c.speed;
    k.Update();
    EXPECT_EQ(!released.empty(), c.fires) << c.x << " " << c.dist << " " << c.speed;
  }
}

TEST_F(SkillCoolTimeTest, RapidFireIsUsedByItselfOnlyAfterAPowerArrow) {
  skillCoolTime& power = Button("thomasSkill01", _SkillType::Tskill01);
  skillCoolTime& rapid = Button("thomasSkill02", _SkillType::Tskill02);
  gm->skillAuto = true;
  gm->ttargetObj = monster;
  gm->StargetObj = monster;
  Place(*monster, 1.0f);
  // The power arrow's turn: its flag is set and that of rapid fire is not. Rapid fire is updated
  // first and has to hold back although the buff and both targets are there.
  gm->Tskill01Use = true;
  gm->Tskill02Use = false;
  rapid.Update();
  EXPECT_TRUE(released.empty());
  power.Update();
  EXPECT_EQ(released, std::vector<std::string>{"thomasSkill01"});
  // The archer marks the power arrow shot.
  gm->Tskill02Use = true;
  // No archer runs here, so the test has set the flag itself. Only then may rapid fire release, as
  // the second name in the list.
  rapid.Update();
  EXPECT_EQ(released.back(), "thomasSkill02");
}

// The frame tells whether the heroes' targets are within reach; with no day running it stays away
// rather than show every button out of range.
TEST_F(SkillCoolTimeTest, RangeFrameShowsOnlyWhileADayRunsRedUntilATargetIsNear) {
  skillCoolTime& k = Button("thomasSkill01", _SkillType::Tskill01);
  engine::GameObject& frame = world.CreateObject("Range", k.gameObject().parent());
  k.coolImage = &frame.AddComponent<engine::Image>();
  constexpr engine::Color kRed{1, 0, 0, 1};
  constexpr engine::Color kWhite{1, 1, 1, 1};
  const struct {
    bool gameStart;
    bool targets;
    bool shown;
    engine::Color colour;
  } cases[] = {
      {false, false, false, kWhite},  // the start screen
      {true, false, true, kRed},
      {true, true, true, kWhite},
      {false, true, false, kWhite},  // the day won or lost
  };
  // The monster stays in reach throughout, so the colour depends only on whether the heroes have
  // it as a target.
  Place(*monster, 1.0f);
  // One button goes through all rows in order, so the frame must also appear after being hidden
  // and hide again when the day ends. Its colour is compared only while it is shown.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gameStart << " " << c.targets);
    gm->gameStart = c.gameStart;
    gm->ttargetObj = c.targets ? monster : nullptr;
    gm->StargetObj = c.targets ? monster : nullptr;
    k.FixedUpdate();
    EXPECT_EQ(frame.activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(k.coolImage->color, c.colour);
    }
  }
}

TEST_F(SkillCoolTimeTest, CooldownOfZeroKeepsTheButtonReady) {
  skillCoolTime& k = Button("varlanSkill01", _SkillType::Sskill01, 0.0f);
  k.CoolTimeVarlan();
  // The second press follows with no time passing. If the first had left the fill at 1, this one
  // would be ignored.
  k.CoolTimeVarlan();
  EXPECT_EQ(released.size(), 2u);
  EXPECT_EQ(k.Fill(), 0.0f);
}

}  // namespace
}  // namespace game
