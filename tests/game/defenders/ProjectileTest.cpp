/*
 * Checks how thrown effects fly, what ends them and where aimed throws land. Most tests put a
 * behaviour on one of the spawner's effect templates, create a copy through SoldierAttackMon, then
 * let time run or hand a collider straight to OnTriggerEnter2D. Effects() for the same index then
 * shows whether the copy still exists. The last test reads the game's JSON content instead and
 * checks that a layer pair can collide at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/defenders/LightningBall.h"
#include "game/defenders/effectFlight.h"
#include "game/defenders/frostRain.h"
#include "game/defenders/lightningOff.h"
#include "game/defenders/meteo.h"
#include "game/defenders/soldierBombSkill.h"
#include "tests/game/support/CompanionScene.h"

namespace game::testing {
namespace {

class Projectiles : public CompanionScene {
 protected:
  // Positions in spawner->effectPrefabs; the same number creates an effect and looks it up in
  // Effects().
  static constexpr int kBall = 19, kMeteor = 17, kShard = 18, kBomb = 29, kBlast = 30;

  // Prepares a template and must run before Made, which creates from it. The body is kinematic
  // without gravity, so physics adds no fall of its own. A coolTime of 5 s outlasts the runs here,
  // so an effect that disappears was ended by a touch and not by its age.
  template <class T>
  void Template(int index) {
    engine::GameObject& t = *spawner->effectPrefabs[index];
    t.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::kKinematic).SetGravityScale(0);
    t.AddComponent<T>();
    t.GetComponent<effectDel>()->coolTime = 5.0f;
  }
  // Returns the first effect of this index, so older ones must be cleared beforehand. The object
  // has already lived one frame when the caller gets it, and at(0) throws if the spawner created
  // nothing.
  engine::GameObject& Made(int index, engine::Vec2 at) {
    spawner->SoldierAttackMon("test", index, at.x, at.y);
    Frames(1);
    return *Effects(index).at(0);
  }
  // Reuses a box that is already there, so touching the same object twice does not stack colliders
  // on it.
  engine::Collider2D& Touch(engine::GameObject& other) {
    if (auto* box = other.GetComponent<engine::BoxCollider2D>()) return *box;
    return other.AddComponent<engine::BoxCollider2D>();
  }
  engine::GameObject& Ground() {
    auto& g = world.CreateObject("Ground");
    g.SetTag("ground");
    return g;
  }
  bool Gone(int index) { return Effects(index).empty(); }
};

TEST_F(Projectiles, ALightningBallHoldsStillWithoutARangedTargetAndEndsOnlyOnIt) {
  LoadCompanions();
  Template<LightningBall>(kBall);
  gm->gameStart = true;
  engine::GameObject& ball = Made(kBall, {-2.0f, 4.0f});
  Seconds(0.5);
  EXPECT_FLOAT_EQ(ball.transform().Position().x, -2.0f) << "waits at its point";
  ClearEffects();

  engine::GameObject& aim = Monster(1.0f, 0.5f);
  engine::GameObject& other = Monster(4.0f);
  Frames(2);  // the ranged attackers flag the nearer one
  ASSERT_TRUE(aim.GetComponent<monster>()->ttarget);
  engine::GameObject& flying = Made(kBall, {-2.0f, 4.0f});
  // The monster moves from x 1.0 to 0.5 after the ball was made. The ball still arrives at 1.0,
  // which shows that it took its goal at creation and does not follow.
  aim.transform().SetPosition({0.5f, 0.5f});
  Seconds(1.0);
  EXPECT_NEAR(flying.transform().Position().x, 1.0f, 1e-4f) << "the point of the creation";
  EXPECT_NEAR(flying.transform().Position().y, 0.5f, 1e-4f);
  flying.GetComponent<LightningBall>()->OnTriggerEnter2D(Touch(other));
  // A frame passes before each check, so that a removal caused by the touch would show in
  // Effects().
  Frames(1);
  EXPECT_FALSE(Gone(kBall)) << "flies through a monster nobody aims at";
  flying.GetComponent<LightningBall>()->OnTriggerEnter2D(Touch(aim));
  Frames(1);
  EXPECT_TRUE(Gone(kBall));
}

TEST_F(Projectiles, MeteorsAndShardsEndOnAnyMonsterOrTheGround) {
  LoadCompanions();
  Template<meteo>(kMeteor);
  Template<frostRain>(kShard);
  engine::GameObject& stray = Monster(4.0f);
  // With the flag off nobody aims at this monster, yet touching it must end a meteor or shard,
  // unlike a lightning ball.
  stray.GetComponent<monster>()->ttarget = false;
  engine::GameObject& ground = Ground();
  for (int index : {kMeteor, kShard}) {
    for (engine::GameObject* what : {&stray, &ground}) {
      engine::GameObject& falling = Made(index, {0.0f, 5.0f});
      // The touch goes to every component, so one loop serves both behaviours without naming their
      // types.
      for (auto& c : falling.components())
        c->OnTriggerEnter2D(Touch(*what));
      Frames(1);
      EXPECT_TRUE(Gone(index)) << index << " on " << what->name();
    }
  }
  // A meteor falls straight at 10 per second whatever its tilt; a shard at 5 along its own down.
  engine::GameObject& m = Made(kMeteor, {0.0f, 5.0f});
  // If the meteor followed this tilt it would drift about 2.5 sideways in half a second; x has to
  // stay at 0.
  m.transform().SetRotation(-30.0f);
  engine::GameObject& s = Made(kShard, {1.0f, 5.0f});
  // Heights are taken here because Made has already let both fall for a frame. The tolerances
  // below, 0.2 and 0.1, are slightly more than one frame of travel at 10 and 5 per second.
  const float meteorY = m.transform().Position().y, shardY = s.transform().Position().y;
  Seconds(0.5);
  EXPECT_NEAR(m.transform().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(m.transform().Position().y - meteorY, -10.0f * 0.5f, 0.2f);
  EXPECT_NEAR(s.transform().Position().y - shardY, -5.0f * 0.5f, 0.1f);
}

TEST_F(Projectiles, TheBigBombBlastsOnTheGroundLineAndGoesEvenWhenTheBlastIsRefused) {
  LoadCompanions();
  Template<soldierBombSkill>(kBomb);
  engine::GameObject& ground = Ground();
  // Made above the ground line, at y 0.3, to show that the blast keeps the bomb's x but is put at
  // y 0.
  engine::GameObject& bomb = Made(kBomb, {0.7f, 0.3f});
  engine::GameObject& below = Monster(0.7f);
  bomb.GetComponent<soldierBombSkill>()->OnTriggerEnter2D(Touch(below));
  EXPECT_FALSE(Gone(kBomb)) << "monsters do not set it off";
  bomb.GetComponent<soldierBombSkill>()->OnTriggerEnter2D(Touch(ground));
  Frames(1);
  EXPECT_TRUE(Gone(kBomb));
  ASSERT_EQ(Effects(kBlast).size(), 1u);
  EXPECT_FLOAT_EQ(Effects(kBlast)[0]->transform().Position().x, 0.7f);
  EXPECT_FLOAT_EQ(Effects(kBlast)[0]->transform().Position().y, 0.0f);

  ClearEffects();
  engine::GameObject& last = Made(kBomb, {1.0f, 0.2f});
  // The list is filled only after the bomb exists, otherwise the bomb itself would be refused. The
  // blast then finds no room, and the bomb must still go.
  FillEffects(6);
  last.GetComponent<soldierBombSkill>()->OnTriggerEnter2D(Touch(ground));
  Frames(1);
  EXPECT_TRUE(Gone(kBomb));
  EXPECT_TRUE(Effects(kBlast).empty());
}

// Puts effectFlight on the big bomb's template, with a flight of exactly one second. SetUp already
// loads the companions and starts the day, so these tests do neither themselves.
class AimedThrows : public Projectiles {
 protected:
  static constexpr int kThrow = kBomb;

  void SetUp() override {
    Projectiles::SetUp();
    LoadCompanions();
    engine::GameObject& t = *spawner->effectPrefabs[kThrow];
    auto& flight = t.AddComponent<effectFlight>();
    flight.flightTime = 1.0f;
    flight.gravity = 8.0f;
    flight.aimOffset = {0.0f, 0.0f};
    // Unchanged, this velocity would bring a throw from x -2 to only 0.5 after one second. The
    // landings expected below, 1.0 and 1.5, can therefore only come from aiming.
    flight.velocity = {2.5f, 2.0f};
    t.GetComponent<effectDel>()->coolTime = 5.0f;
    gm->gameStart = true;
  }
  // Where the throw is after the one second of its flight, the frame of its making included.
  engine::Vec2 Landing(engine::GameObject& bomb) {
    // Made, or the test itself, has already run one frame, so 59 more complete the 60 frames of
    // one second.
    Frames(59);
    return bomb.transform().Position();
  }
};

// Aimed throws reach the ranged target where it will be when they arrive, the big bomb's arc
// included: it lands among the monsters, not at the wall, and not in front of one that stands.
TEST_F(AimedThrows, MeetTheTargetWhereItWillBeAtTheEndOfTheFlight) {
  struct Case {
    const char* what;
    float speed;
    bool standing;  // fighting the knight or striking the gate
    float landsAt;
  };
  // The monster stands at x 1.5 and walks left. Walking at 0.5 for the one second of flight brings
  // it to 1.0, so the throw leads it. While it stands, or is pushed back with a negative speed, no
  // lead is taken and the throw lands at 1.5.
  const Case cases[] = {
      {"walking", 0.5f, false, 1.0f},
      {"fighting the knight, its walking speed kept", 0.5f, true, 1.5f},
      {"at the gate", 0.0f, true, 1.5f},
      {"knocked back for a moment", -0.5f, false, 1.5f},
  };
  for (const Case& c : cases) {
    engine::GameObject& aim = Monster(1.5f);
    monster& unit = *aim.GetComponent<monster>();
    unit.moveStop = c.standing;
    Frames(2);
    // Set after the attackers have picked their target and just before the throw that reads it.
    unit.speed = c.speed;
    engine::GameObject& bomb = Made(kThrow, {-2.0f, 4.3f});
    const engine::Vec2 at = Landing(bomb);
    EXPECT_NEAR(at.x, c.landsAt, 0.1f) << c.what;
    EXPECT_NEAR(at.y, 0.0f, 0.1f) << c.what;
    // Both are cleaned up for each case: a monster left behind could be aimed at next, and Made
    // returns the oldest effect.
    Remove(aim);
    ClearEffects();
  }
}

TEST_F(AimedThrows, TakeTheNextTargetWhenTheirsDiesInTheFrameOfTheThrow) {
  engine::GameObject& first = Monster(0.5f);
  Frames(2);
  engine::GameObject& next = Monster(1.5f);
  next.GetComponent<monster>()->moveStop = true;
  // The throw is made, then its target dies before the ranged attackers look again.
  spawner->SoldierAttackMon("test", kThrow, -2.0f, 4.3f);
  Remove(first);
  Frames(1);
  engine::GameObject& bomb = *Effects(kThrow).at(0);
  EXPECT_NEAR(Landing(bomb).x, 1.5f, 0.15f) << "not off at its start velocity, by the wall";
}

TEST_F(Projectiles, TheGateSwitchesALightningsColliderOff) {
  LoadCompanions();
  auto& strike = world.CreateObject("strike");
  auto& col = strike.AddComponent<engine::BoxCollider2D>();
  auto& off = world.CreateObject("gateCheck", &strike).AddComponent<lightningOff>();
  // The check sits on a child object, while the collider it switches off belongs to the strike
  // above it.
  off.colOff = &col;
  auto& monsterObject = world.CreateObject("m");
  monsterObject.SetTag("monster");
  off.OnTriggerEnter2D(Touch(monsterObject));
  EXPECT_TRUE(col.enabled());
  auto& gate = world.CreateObject("Gate");
  gate.SetTag("door");
  off.OnTriggerEnter2D(Touch(gate));
  EXPECT_FALSE(col.enabled());
}

// The strike's gate check sits on a layer that meets the castle's, or it would never fire.
TEST(ProjectileContent, TheLightningGateCheckMeetsTheGateLayer) {
  // A file that cannot be opened reads as empty text, which the JSON parser rejects with an
  // exception, so the test cannot pass without its content.
  auto read = [](const std::string& file) {
    std::ifstream in(std::string(CASTLE_SOURCE_DIR) + "/content/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  engine::LayerMatrix layers;
  std::string error;
  ASSERT_TRUE(layers.Load(read("physics_layers.json"), error)) << error;
  const auto effects = nlohmann::json::parse(read("effects.json"));
  std::string carrierLayer;
  for (const auto& e : effects) {
    // Looks through the direct children of each effect; missing keys fall back to empty lists, and
    // a child without a layer counts as Default. With several carriers the last one read is the
    // one checked.
    for (const auto& child : e.value("children", nlohmann::json::array())) {
      for (const auto& c : child.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "lightningOff") carrierLayer = child.value("layer", "Default");
    }
  }
  ASSERT_FALSE(carrierLayer.empty()) << "some lightning carries lightningOff";
  EXPECT_TRUE(layers.Collide(layers.LayerIndex(carrierLayer), layers.LayerIndex("Castle")));
}

}  // namespace
}  // namespace game::testing
