/*
 * Builds small scenes, steps them through the physics system and checks where bodies end up and
 * which contacts their components hear. The fixture tests build with Load, which registers the
 * scene and loads it at once, so pointers filled in by the builder are set before the first Steps
 * call. Steps advances the world in frames of 0.02 s, after which the assertions read transforms,
 * body counts or the ContactLog components. Parameterised tests take their varying part from a
 * table of named cases. The time scale test builds its own worlds, since it needs a fresh one per
 * scale.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// One case: shape puts a collider on the body, and height is how far the collider's lowest point
// lies below the object's origin, since the floor's top is at y = 0.
struct Resting {
  // Becomes the suffix of the generated test name, so it must be unique among the cases and made
  // of letters and digits.
  const char* name;
  // Runs inside the scene builder, once the Rigidbody2D is on the object; it may also change the
  // transform or add child objects.
  std::function<void(GameObject& body)> shape;
  float height;  // where the object's origin comes to rest above the floor
  // GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
  // struct like this is dumped as raw bytes.
  friend void PrintTo(const Resting& r, std::ostream* os) { *os << r.name; }
};

// PhysicsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RestingShapeTest : public PhysicsTest, public ::testing::WithParamInterface<Resting> {};

TEST_P(RestingShapeTest, ColliderComesToRestOnTheFloorAtItsOwnHeight) {
  GameObject* body = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    body = &w.CreateObject("body");
    body->transform().SetPosition({0.0f, 2.0f});
    // With rotation frozen the shape lands as it was placed. A capsule standing on its round end
    // could otherwise topple and rest at a different height.
    body->AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    GetParam().shape(*body);
  });
  // 100 steps are 2 s. The longest fall, from 2 down to 0.25, takes about 0.6 s, which leaves time
  // to settle.
  Steps(100);
  // Box2D lets shapes rest a little into each other's skin.
  EXPECT_NEAR(body->transform().Position().y, GetParam().height, 0.02f);
  // The drop is straight down, so a sideways shift would mean the collider was placed off its
  // object or the landing pushed it.
  EXPECT_NEAR(body->transform().Position().x, 0.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingShapeTest,
    ::testing::Values(Resting{"Box",
                              [](GameObject& o) {
                                // The box is centred on the origin, so the origin rests at half
                                // its height: 1.2 / 2 = 0.6.
                                o.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 1.2f});
                              },
                              0.6f},
                      Resting{"BoxWithOffset",
                              [](GameObject& o) {
                                auto& box = o.AddComponent<engine::BoxCollider2D>();
                                box.SetSize({0.6f, 1.2f});
                                // The box's bottom is at 0.3 - 0.6 = -0.3 from the origin, so the
                                // origin rests at 0.3, lower than without the offset.
                                box.SetOffset({0.0f, 0.3f});
                              },
                              0.3f},
                      Resting{"ScaledBox",
                              [](GameObject& o) {
                                // Scale multiplies the collider's size: 0.5 * 2 = 1.0 tall, so the
                                // origin rests at 0.5. Ignoring the scale would give 0.25. It is
                                // set before the collider is added.
                                o.transform().SetLocalScale({1.0f, 2.0f});
                                o.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.5f});
                              },
                              0.5f},
                      Resting{"RotatedBox",
                              [](GameObject& o) {
                                // A quarter turn stands the 1.2 width upright, giving 0.6; an
                                // unturned box would rest at 0.3.
                                o.transform().SetRotation(90.0f);
                                o.AddComponent<engine::BoxCollider2D>().SetSize({1.2f, 0.6f});
                              },
                              0.6f},
                      Resting{"Circle",
                              [](GameObject& o) {
                                o.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
                              },
                              0.4f},
                      Resting{"VerticalCapsule",
                              [](GameObject& o) {
                                o.AddComponent<engine::CapsuleCollider2D>().SetSize({0.5f, 1.5f});
                              },
                              0.75f},
                      Resting{"HorizontalCapsule",
                              [](GameObject& o) {
                                auto& capsule = o.AddComponent<engine::CapsuleCollider2D>();
                                capsule.SetSize({1.5f, 0.5f});
                                // Lying on its side, the capsule is 0.5 tall and rests at 0.25;
                                // left vertical it would have to be handled as a shape wider than
                                // it is tall, as in the next case.
                                capsule.SetDirection(engine::CapsuleDirection2D::kHorizontal);
                              },
                              0.25f},
                      Resting{"ShortCapsuleIsACircle",
                              [](GameObject& o) {
                                // The width exceeds the height, which leaves no straight part
                                // between the caps. The radius is half the width, 0.5, so it rests
                                // there and not at 0.6 / 2 = 0.3.
                                o.AddComponent<engine::CapsuleCollider2D>().SetSize({1.0f, 0.6f});
                              },
                              0.5f},
                      Resting{"ColliderOnAChild",
                              [](GameObject& o) {
                                GameObject& feet = o.world().CreateObject("feet", &o);
                                // The child has no Rigidbody2D of its own, so its circle belongs
                                // to the parent's body. The parent's origin rests at 0.25 + 0.4 =
                                // 0.65.
                                feet.transform().SetLocalPosition({0.0f, -0.25f});
                                feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
                              },
                              0.65f}),
    [](const ::testing::TestParamInfo<Resting>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildColliderMovesWithItsBodyAndTellsBothObjects) {
  GameObject* knight = nullptr;
  GameObject* sword = nullptr;
  Load([&](engine::World& w) {
    // Spans x from -0.25 to 0.25; the sword positions below are chosen against this range.
    Trigger(w, "monster", {0.0f, 3.0f}, {0.5f, 1.0f});
    knight = &w.CreateObject("knight");
    knight->transform().SetPosition({-1.5f, 3.0f});
    // There is no floor in this scene, so gravity would carry the knight away from the monster's
    // height.
    knight->AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    knight->AddComponent<ContactLog>();
    sword = &w.CreateObject("sword", knight);
    sword->SetTag("weapon");
    // The blade's centre is at x = -1.5 + 0.5 = -1.0 and it reaches to -0.8, short of the
    // monster's edge at -0.25.
    sword->transform().SetLocalPosition({0.5f, 0.0f});
    auto& blade = sword->AddComponent<engine::CircleCollider2D>();
    blade.SetRadius(0.2f);
    blade.SetIsTrigger(true);
    sword->AddComponent<ContactLog>();
  });
  Steps(2);
  // One body is the static monster's and the other the knight's.
  EXPECT_EQ(physics.BodyCount(), 2u) << "the sword rides on the knight's body";
  const ContactLog& knightLog = *knight->GetComponent<ContactLog>();
  const ContactLog& swordLog = *sword->GetComponent<ContactLog>();
  EXPECT_TRUE(swordLog.heard.empty());

  // A swing reaches the sword out into the monster.
  sword->transform().SetLocalPosition({1.4f, 0.0f});
  // The blade is now centred at -1.5 + 1.4 = -0.1, inside the monster's range. Only the child's
  // transform was written, so the step has to pick up that change and refit the collider on the
  // knight's body.
  Steps(1);
  EXPECT_EQ(swordLog.Count(Heard::kEnter, "monster"), 1);
  EXPECT_EQ(knightLog.Count(Heard::kEnter, "monster"), 1);

  // Turning round mirrors the sword to the knight's other side, out of reach.
  knight->transform().SetLocalScale({-1.0f, 1.0f});
  // The negative scale turns the local offset 1.4 into -1.4, putting the blade at x = -2.9. Both
  // logs must hear the exit, as both heard the enter.
  Steps(1);
  EXPECT_EQ(swordLog.Count(Heard::kExit, "monster"), 1);
  EXPECT_EQ(knightLog.Count(Heard::kExit, "monster"), 1);
  EXPECT_NEAR(knight->transform().Position().x, -1.5f, 1e-5f) << "the body did not move";
}

TEST_F(PhysicsTest, ColliderPutUnderAnotherObjectsBodyRidesThatBody) {
  GameObject* monster = nullptr;
  GameObject* mark = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    monster = &Monster(w, 0.0f, 1.0f);
    monster->AddComponent<ContactLog>();
    // Placed inside the monster, which starts at x = 0, so the two meet straight away while they
    // are still separate bodies.
    mark = &Trigger(w, "pet_eg_skill", {0.0f, 0.5f}, {0.2f, 0.2f});
  });
  Steps(2);
  const ContactLog& log = *monster->GetComponent<ContactLog>();
  ASSERT_EQ(log.Count(Heard::kEnter, "pet_eg_skill"), 1);
  // Ground, monster and mark have a body each until the mark is attached.
  EXPECT_EQ(physics.BodyCount(), 3u);

  // Attached to the monster, the mark is part of its body: it no longer meets the monster, and
  // it walks along with it.
  const float behind = monster->transform().Position().x - mark->transform().Position().x;
  // The gap measured just above must still hold at the end, so attaching has to keep the mark's
  // world position rather than reuse its old coordinates as local ones.
  mark->SetParent(monster);
  Steps(50);
  EXPECT_EQ(physics.BodyCount(), 2u);
  EXPECT_EQ(mark->GetComponent<engine::Collider2D>()->attachedRigidbody(),
            monster->GetComponent<engine::Rigidbody2D>());
  // Losing its own body ends the old contact with exactly one exit, and the enter count staying at
  // 1 shows that the mark does not meet the body it now belongs to.
  EXPECT_EQ(log.Count(Heard::kExit, "pet_eg_skill"), 1);
  EXPECT_EQ(log.Count(Heard::kEnter, "pet_eg_skill"), 1);
  // 52 steps at 1 unit/s come to about 1.04 units.
  EXPECT_GT(monster->transform().Position().x, 1.0f);
  EXPECT_NEAR(monster->transform().Position().x - mark->transform().Position().x, behind, 1e-4f);
}

// One case: make gives the target its collider and, where the case needs one, a Rigidbody2D; the
// test adds the tag and the log.
struct Mover {
  const char* name;
  std::function<void(GameObject& target)> make;
  friend void PrintTo(const Mover& m, std::ostream* os) { *os << m.name; }
};

class KinematicTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<Mover> {};

// A hit box flying on a kinematic body meets whatever lies in its way.
TEST_P(KinematicTriggerTest, KinematicTriggerMeetsWhatItFliesThrough) {
  GameObject* bolt = nullptr;
  GameObject* target = nullptr;
  Load([&](engine::World& w) {
    target = &w.CreateObject("target");
    // ContactLog records the tag of what was met, not the object's name, so the counts below
    // depend on this.
    target->SetTag("target");
    target->transform().SetPosition({0.0f, 3.0f});
    GetParam().make(*target);
    target->AddComponent<ContactLog>();
    bolt = &Trigger(w, "bolt", {-2.0f, 3.0f}, {0.2f, 0.2f});
    // Trigger alone makes a static box; the kinematic body is what lets it move at a set velocity.
    bolt->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::kKinematic)
        .SetVelocity({1.0f, 0.0f});
    bolt->AddComponent<ContactLog>();
  });
  // 100 steps of 0.02 s at 1 unit/s carry the bolt from x = -2 to 0, where it is centred on the
  // target.
  Steps(100);
  EXPECT_EQ(bolt->GetComponent<ContactLog>()->Count(Heard::kEnter, "target"), 1);
  EXPECT_EQ(target->GetComponent<ContactLog>()->Count(Heard::kEnter, "bolt"), 1);
  // Neither gravity nor what it met turned it from its course.
  EXPECT_NEAR(bolt->transform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(bolt->transform().Position().y, 3.0f, 1e-4f);
}

// In the first three cases neither side is dynamic, a pairing for which Box2D does not normally
// make contacts; the last has a dynamic target.
INSTANTIATE_TEST_SUITE_P(
    Targets, KinematicTriggerTest,
    ::testing::Values(
        Mover{"StaticTrigger",
              [](GameObject& t) { t.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true); }},
        Mover{"StaticSolid", [](GameObject& t) { t.AddComponent<engine::BoxCollider2D>(); }},
        Mover{"KinematicTrigger",
              [](GameObject& t) {
                t.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::kKinematic);
                t.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
              }},
        Mover{"DynamicSolid",
              [](GameObject& t) {
                t.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
                t.AddComponent<engine::BoxCollider2D>();
              }}),
    [](const ::testing::TestParamInfo<Mover>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, WritingTransformsMovesBodiesAndRestingBodiesStillMeetTriggers) {
  GameObject* monster = nullptr;
  GameObject* spray = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    monster = &Monster(w, 0.0f);
    monster->AddComponent<ContactLog>();
    // Far from the monster at x = 0, so nothing is heard until the spray is moved.
    spray = &Trigger(w, "spray", {6.0f, 0.5f});
  });
  // Long enough at rest for Box2D to have put the monster to sleep, were it allowed to.
  Steps(150);
  const ContactLog& log = *monster->GetComponent<ContactLog>();
  ASSERT_EQ(log.Count(Heard::kEnter, "spray"), 0);

  // The spray now spans -0.3 to 0.7 and covers the monster. Neither object has a velocity, so the
  // contact comes from the transform write alone.
  spray->transform().SetPosition({0.2f, 0.5f});
  Steps(1);
  EXPECT_EQ(log.Count(Heard::kEnter, "spray"), 1);
  // Moved away after a rest, and back.
  Steps(150);
  spray->transform().SetPosition({6.0f, 0.5f});
  Steps(1);
  EXPECT_EQ(log.Count(Heard::kExit, "spray"), 1);
  // Taken after the exit, so any later stay would show that the ended contact is still being
  // reported.
  const int stays = log.Count(Heard::kStay, "spray");
  Steps(150);
  EXPECT_EQ(log.Count(Heard::kStay, "spray"), stays);
  spray->transform().SetPosition({0.2f, 0.5f});
  Steps(1);
  EXPECT_EQ(log.Count(Heard::kEnter, "spray"), 2);

  // This time the body itself is moved by its transform, out of the spray's reach; it must stay
  // where it was put and still stand on the floor.
  monster->transform().SetPosition({3.0f, 0.5f});
  Steps(1);
  EXPECT_EQ(log.Count(Heard::kExit, "spray"), 2);
  EXPECT_NEAR(monster->transform().Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(monster->transform().Position().y, 0.5f, 0.03f);
}

// Distance walked in one real second at the given time scale, at 60 frames a second.
float WalkedInOneRealSecond(float timeScale) {
  // A local world keeps one call's clock and objects out of the next.
  engine::World world;
  world.AddSystem<engine::PhysicsWorld>();
  world.time().SetTimeScale(timeScale);
  GameObject* monster = nullptr;
  world.RegisterScene("walk", [&](engine::World& w) {
    engine::GameObject& ground = w.CreateObject("ground");
    ground.transform().SetPosition({0.0f, -0.5f});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({40.0f, 1.0f});
    monster = &w.CreateObject("monster");
    monster->transform().SetPosition({0.0f, 0.5f});
    monster->AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    monster->AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 1.0f});
    monster->AddComponent<Walker>(2.0f);
  });
  world.LoadSceneNow("walk");
  // A 1/60 s frame is shorter than a 0.02 s step, so some frames run no physics step. At full
  // scale the second holds about 50 steps of 0.04 units, at half scale about 25.
  for (int frame = 0; frame < 60; ++frame)
    world.Frame(1.0 / 60.0);
  return monster->transform().Position().x;
}

TEST(PhysicsTimeTest, HalfTimeScaleHalvesTheDistanceWalkedPerRealSecond) {
  const float full = WalkedInOneRealSecond(1.0f);
  const float half = WalkedInOneRealSecond(0.5f);
  // One step covers 2 * 0.02 = 0.04 units; the tolerance is that plus a little rounding.
  EXPECT_NEAR(full, 2.0f, 0.041f) << "one fixed step either way at most";
  EXPECT_NEAR(half, full * 0.5f, 0.041f);
}

TEST_F(PhysicsTest, BodyFallsByItsGravityScaleOnlyWhileSimulated) {
  GameObject* heavy = nullptr;
  GameObject* floating = nullptr;
  GameObject* frozen = nullptr;
  Load([&](engine::World& w) {
    // The explicit return type matters: a lambda's deduced type would drop the reference and try
    // to return the object by value.
    const auto body = [&](const char* name, float x) -> GameObject& {
      GameObject& o = w.CreateObject(name);
      o.transform().SetPosition({x, 10.0f});
      o.AddComponent<engine::Rigidbody2D>();
      o.AddComponent<engine::CircleCollider2D>();
      return o;
    };
    heavy = &body("heavy", 0.0f);
    heavy->GetComponent<engine::Rigidbody2D>()->SetGravityScale(2.0f);
    floating = &body("floating", 2.0f);
    floating->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    frozen = &body("frozen", 4.0f);
    frozen->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
  });
  // Speed is updated before position each step, so the fall is 19.62 * 0.02 * 0.02 * (50 * 51 /
  // 2), about 10.01, against 9.81 by the exact formula. The tolerance of 0.25 covers that
  // difference.
  Steps(50);
  // One second at twice 9.81, by Box2D's step-by-step integration.
  EXPECT_NEAR(10.0f - heavy->transform().Position().y, 9.81f * 2.0f * 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(floating->transform().Position().y, 10.0f);
  EXPECT_FLOAT_EQ(frozen->transform().Position().y, 10.0f);
  EXPECT_FLOAT_EQ(heavy->GetComponent<engine::Rigidbody2D>()->velocity().y, -9.81f * 2.0f);
}

// Loads another scene from a contact handler, as a language change reloads the game.
class Reloader final : public engine::Behaviour<Reloader> {
 public:
  // The request is made while the step's contacts are still being delivered, when the objects
  // involved belong to the scene being left.
  void OnTriggerEnter2D(engine::Collider2D&) override { world().LoadScene("next"); }
};

TEST_F(PhysicsTest, SceneLoadedFromAContactHandlerStartsWithAFreshPhysicsWorld) {
  // Registered before stepping, since the door asks for this scene by name during the first step.
  world.RegisterScene("next", [](engine::World& w) {
    Ground(w);
    Monster(w, 0.0f);
  });
  Load([](engine::World& w) {
    Ground(w);
    Trigger(w, "door", {0.0f, 0.5f}).AddComponent<Reloader>();
    Monster(w, 0.0f);
    // The old scene has four bodies and the new one two, so bodies left over from the old scene
    // would show in the counts.
    Monster(w, 3.0f);
  });
  Steps(1);
  EXPECT_EQ(world.SceneName(), "next");
  EXPECT_EQ(physics.ContactCount(), 0u);
  EXPECT_EQ(physics.BodyCount(), 0u) << "the new scene's bodies enter at its first step";
  Steps(2);
  EXPECT_EQ(physics.BodyCount(), 2u);
  EXPECT_EQ(physics.ContactCount(), 1u) << "the monster on the ground";
}

// A 0.2 unit shot at 100 units a second crosses 2 units a step, ten times the wall's thickness.
struct Shot {
  const char* name;
  engine::CollisionDetectionMode2D mode;
  bool passesThrough;
  friend void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }
};

class FastShotTest : public PhysicsTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(FastShotTest, OnlyAContinuousShotStopsAtAThinWall) {
  GameObject* shot = nullptr;
  Load([&](engine::World& w) {
    GameObject& wall = w.CreateObject("wall");
    wall.transform().SetPosition({5.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 4.0f});
    GameObject& original = w.CreateTemplate("shot");
    auto& rb = original.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetCollisionDetection(GetParam().mode);
    // Set on the template and not again on the copy, so the shot flies only if Instantiate carries
    // the velocity over; the discrete case would fail otherwise.
    rb.SetVelocity({100.0f, 0.0f});
    original.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
    // A copy keeps the mode, as a projectile made from its template must.
    shot = &w.Instantiate(original);
    shot->SetActive(true);
  });
  // Unhindered, the shot covers 20 units. The wall spans x from 4.9 to 5.1, so a stopped shot has
  // its centre near 4.8, while one beyond 6 has clearly passed.
  Steps(10);
  const float x = shot->transform().Position().x;
  if (GetParam().passesThrough) {
    EXPECT_GT(x, 6.0f);
  } else {
    EXPECT_LT(x, 5.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FastShotTest,
    ::testing::Values(Shot{"Discrete", engine::CollisionDetectionMode2D::kDiscrete, true},
                      Shot{"Continuous", engine::CollisionDetectionMode2D::kContinuous, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
