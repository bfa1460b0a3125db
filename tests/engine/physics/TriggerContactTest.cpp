#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Vec2;

class TriggerContactTest : public PhysicsTest {};

TEST_F(TriggerContactTest, WalkerThroughTriggerEntersOnceStaysEveryStepInsideAndExitsOnce) {
  GameObject* monster = nullptr;
  GameObject* spray = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    spray = &Trigger(w, "spray", {0.0f, 0.5f});
    spray->AddComponent<ContactLog>();
    monster = &Monster(w, -3.0f, 1.0f);
    monster->AddComponent<ContactLog>();
  });
  Steps(300);

  // It walked the 6 units of its 6 seconds along the floor, never sinking into it.
  EXPECT_NEAR(monster->transform().Position().x, 3.0f, 0.01f);
  EXPECT_NEAR(monster->transform().Position().y, 0.5f, 0.03f);

  const std::vector<Contact> heard = monster->GetComponent<ContactLog>()->With("spray");
  ASSERT_GE(heard.size(), 3u);
  ASSERT_EQ(heard.front().kind, Heard::kEnter);
  ASSERT_EQ(heard.back().kind, Heard::kExit);
  // The boxes overlap while the centres are closer than the half widths plus Box2D's skin of
  // 0.01 round each polygon. Box2D judges contacts at the start of a step, and the listener
  // notes where it is at the end of it, one step of 0.02 further on.
  const float reach = 0.25f + 0.5f + 2.0f * 0.01f;
  EXPECT_NEAR(heard.front().where.x, -reach + 0.02f, 0.021f);
  EXPECT_NEAR(heard.back().where.x, reach + 0.02f, 0.021f);
  const int enterStep = heard.front().step;
  const int exitStep = heard.back().step;
  // Each step of the overlap brings exactly one stay.
  EXPECT_NEAR(exitStep - enterStep, 2.0f * reach / 0.02f, 1.0f);
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(exitStep - enterStep + 2));
  for (std::size_t i = 1; i + 1 < heard.size(); ++i) {
    EXPECT_EQ(heard[i].kind, Heard::kStay) << i;
    EXPECT_EQ(heard[i].step, enterStep + static_cast<int>(i) - 1) << i;
  }

  // The spray hears the same contact from its side.
  const ContactLog& sprayLog = *spray->GetComponent<ContactLog>();
  EXPECT_EQ(sprayLog.Count(Heard::kEnter, "monster"), 1);
  EXPECT_EQ(sprayLog.Count(Heard::kStay, "monster"), exitStep - enterStep);
  EXPECT_EQ(sprayLog.Count(Heard::kExit, "monster"), 1);
  // Standing on the floor is one solid contact, begun once; the static spray never meets it.
  EXPECT_EQ(monster->GetComponent<ContactLog>()->Count(Heard::kCollision, "ground"), 1);
  EXPECT_TRUE(sprayLog.With("ground").empty());
}

TEST_F(TriggerContactTest, EveryTriggerOverlappingAMonsterReportsOnItsOwn) {
  GameObject* monster = nullptr;
  engine::Collider2D* petBox = nullptr;
  engine::Collider2D* petCircle = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    Trigger(w, "fireSpray", {0.0f, 0.5f});
    Trigger(w, "iceSpray", {0.4f, 0.5f});
    // One object with two trigger colliders: each is a contact of its own.
    GameObject& pet = Trigger(w, "pet", {-0.3f, 0.5f}, {0.4f, 0.4f});
    petBox = pet.GetComponent<engine::Collider2D>();
    auto& circle = pet.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
    petCircle = &circle;
    monster = &Monster(w, 0.0f);
    monster->AddComponent<ContactLog>();
  });
  Steps(10);

  const ContactLog& log = *monster->GetComponent<ContactLog>();
  EXPECT_EQ(log.Count(Heard::kEnter, "fireSpray"), 1);
  EXPECT_EQ(log.Count(Heard::kEnter, "iceSpray"), 1);
  EXPECT_EQ(log.Count(Heard::kStay, "fireSpray"), 10);
  EXPECT_EQ(log.Count(Heard::kStay, "iceSpray"), 10);
  std::vector<const engine::Collider2D*> petEnters;
  for (const Contact& c : log.With("pet")) {
    if (c.kind == Heard::kEnter) petEnters.push_back(c.collider);
  }
  EXPECT_THAT(petEnters, ::testing::UnorderedElementsAre(petBox, petCircle));
}

// How a trigger is taken out of play and put back.
struct Switch {
  const char* name;
  std::function<void(GameObject& spray, bool on)> set;
  friend void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }
};

class SwitchedTriggerTest : public TriggerContactTest,
                            public ::testing::WithParamInterface<Switch> {};

TEST_P(SwitchedTriggerTest, SwitchingOffEndsTheContactAtOnceAndOnAgainEntersAfresh) {
  GameObject* monster = nullptr;
  GameObject* spray = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    GameObject& holder = w.CreateObject("pet");
    spray = &Trigger(w, "spray", {0.0f, 0.5f});
    spray->SetParent(&holder);
    monster = &Monster(w, 0.0f);
    monster->AddComponent<ContactLog>();
  });
  const ContactLog& log = *monster->GetComponent<ContactLog>();
  Steps(5);
  ASSERT_EQ(log.Count(Heard::kEnter, "spray"), 1);

  for (int round = 1; round <= 3; ++round) {
    GetParam().set(*spray, false);
    EXPECT_EQ(log.Count(Heard::kExit, "spray"), round) << "the exit comes with the switch";
    const int staysBefore = log.Count(Heard::kStay, "spray");
    Steps(5);
    EXPECT_EQ(log.Count(Heard::kStay, "spray"), staysBefore) << "nothing while it is off";
    GetParam().set(*spray, true);
    Steps(1);
    EXPECT_EQ(log.Count(Heard::kEnter, "spray"), round + 1) << "a fresh enter on the next step";
    EXPECT_EQ(log.heard.back().kind, Heard::kStay);
    Steps(4);
  }
  EXPECT_EQ(log.Count(Heard::kExit, "spray"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedTriggerTest,
    ::testing::Values(Switch{"HideObject", [](GameObject& spray, bool on) { spray.SetActive(on); }},
                      Switch{"HideParent",
                             [](GameObject& spray, bool on) { spray.parent()->SetActive(on); }},
                      Switch{"DisableCollider",
                             [](GameObject& spray, bool on) {
                               spray.GetComponent<engine::Collider2D>()->SetEnabled(on);
                             }}),
    [](const ::testing::TestParamInfo<Switch>& info) { return std::string(info.param.name); });

// Hides the trigger it stays in, once armed.
class HideOnStay final : public engine::Behaviour<HideOnStay> {
 public:
  bool armed = false;
  void OnTriggerStay2D(engine::Collider2D& other) override {
    if (!armed) return;
    armed = false;
    other.gameObject().SetActive(false);
  }
};

// A pair ended by a handler while the step's events are told: the other monster in the spray
// hears its exit at once and no stay of that step after it, and meets the spray afresh when it
// is shown again.
TEST_F(TriggerContactTest, APairEndedByAnEarlierHandlerIsToldNoMoreThatStep) {
  GameObject* spray = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    spray = &Trigger(w, "spray", {0.0f, 0.5f});
    first = &Monster(w, -0.3f);
    first->AddComponent<HideOnStay>();
    second = &Monster(w, 0.3f);
    second->AddComponent<ContactLog>();
  });
  Steps(3);
  const ContactLog& log = *second->GetComponent<ContactLog>();
  ASSERT_EQ(log.Count(Heard::kEnter, "spray"), 1);
  const int stays = log.Count(Heard::kStay, "spray");
  first->GetComponent<HideOnStay>()->armed = true;
  Steps(1);
  EXPECT_EQ(log.Count(Heard::kStay, "spray"), stays);
  EXPECT_EQ(log.Count(Heard::kExit, "spray"), 1);
  spray->SetActive(true);
  Steps(3);
  EXPECT_EQ(log.Count(Heard::kEnter, "spray"), 2);
  EXPECT_EQ(log.Count(Heard::kExit, "spray"), 1);
  EXPECT_EQ(log.Count(Heard::kStay, "spray"), stays + 3);
}

// The dragon pet's spray: shown for seven 0.15 s windows with 0.15 s gaps, then left shown.
class Flicker final : public engine::Behaviour<Flicker> {
 public:
  void Start() override { StartRoutine("ColliderOnOff", OnOff()); }

 private:
  engine::Routine OnOff() {
    GameObject& capsule = *gameObject().Find("capsule");
    for (int i = 0; i < 7; ++i) {
      capsule.SetActive(false);
      co_await engine::WaitSeconds{0.15f};
      capsule.SetActive(true);
      co_await engine::WaitSeconds{0.15f};
    }
  }
};

TEST_F(TriggerContactTest, FlickeringSprayHitsAMonsterStandingInItEveryShowing) {
  GameObject* monster = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    GameObject& spray = w.CreateObject("fireSpray");
    spray.transform().SetPosition({0.0f, 0.5f});
    GameObject& capsule = w.CreateObject("capsule", &spray);
    capsule.SetTag("fireSpray");
    auto& shape = capsule.AddComponent<engine::CapsuleCollider2D>();
    shape.SetSize({1.5f, 0.5f});
    shape.SetDirection(engine::CapsuleDirection2D::kHorizontal);
    shape.SetIsTrigger(true);
    spray.AddComponent<Flicker>();
    monster = &Monster(w, 0.2f);
    monster->AddComponent<ContactLog>();
  });
  for (int frame = 0; frame < 180; ++frame)
    world.Frame(1.0 / 60.0);

  std::vector<int> enterSteps;
  for (const Contact& c : monster->GetComponent<ContactLog>()->With("fireSpray")) {
    if (c.kind == Heard::kEnter) enterSteps.push_back(c.step);
  }
  ASSERT_EQ(enterSteps.size(), 7u);
  for (std::size_t i = 1; i < enterSteps.size(); ++i) {
    EXPECT_EQ(enterSteps[i] - enterSteps[i - 1], 15) << "one showing every 0.3 s";
  }
  EXPECT_EQ(monster->GetComponent<ContactLog>()->Count(Heard::kExit, "fireSpray"), 6);
}

// A falling stone that removes itself at its first touch of a monster, as the meteor does.
class Meteor final : public engine::Behaviour<Meteor> {
 public:
  explicit Meteor(int& hits) : hits_(&hits) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    ++*hits_;
    if (other.CompareTag("monster")) world().Destroy(gameObject());
  }

 private:
  int* hits_;  // outlives the meteor
};

// Looks at the physics world right after each of its steps.
class AfterStep final : public engine::WorldSystem {
 public:
  explicit AfterStep(const engine::PhysicsWorld& physics) : physics_(&physics) {}
  std::vector<std::size_t> bodies;
  void FixedStep() override { bodies.push_back(physics_->BodyCount()); }

 private:
  const engine::PhysicsWorld* physics_;
};

TEST_F(TriggerContactTest, ObjectDestroyedInItsContactHandlerIsGoneAfterTheStep) {
  const AfterStep& after = world.AddSystem<AfterStep>(physics);
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* meteor = nullptr;
  int hits = 0;
  Load([&](engine::World& w) {
    Ground(w);
    left = &Monster(w, -0.3f);
    left->AddComponent<ContactLog>();
    right = &Monster(w, 0.3f);
    right->AddComponent<ContactLog>();
    meteor = &w.CreateObject("meteor");
    meteor->SetTag("meteo");
    meteor->transform().SetPosition({0.0f, 3.0f});
    auto& rb = meteor->AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({0.0f, -10.0f});
    auto& stone = meteor->AddComponent<engine::CircleCollider2D>();
    stone.SetRadius(0.3f);
    stone.SetIsTrigger(true);
    meteor->AddComponent<Meteor>(hits);
    meteor->AddComponent<ContactLog>();
  });
  const engine::Handle<GameObject> handle(meteor);
  for (int step = 0; handle && step < 50; ++step)
    Steps(1);
  ASSERT_FALSE(handle) << "the meteor never landed";
  Steps(5);

  // It struck both monsters in the same step: it heard the first and then nothing more, while
  // both monsters heard the blow, its one stay and its end, all in that step.
  EXPECT_EQ(hits, 1);
  const int hitStep = left->GetComponent<ContactLog>()->With("meteo").front().step;
  for (GameObject* m : {left, right}) {
    std::vector<Heard> kinds;
    for (const Contact& c : m->GetComponent<ContactLog>()->With("meteo")) {
      kinds.push_back(c.kind);
      EXPECT_EQ(c.step, hitStep);
    }
    EXPECT_THAT(kinds, ::testing::ElementsAre(Heard::kEnter, Heard::kStay, Heard::kExit));
  }
  // Its body left the simulation with that step, not with the end of the frame.
  ASSERT_GE(hitStep, 2);
  EXPECT_EQ(after.bodies[hitStep - 1], after.bodies[hitStep - 2] - 1);
}

// Counts enters through a private handler, as a component that keeps its handlers to itself.
class PrivateCounter : public engine::Behaviour<PrivateCounter> {
 public:
  int enters = 0;

 private:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++enters; }
};
// Has its handler from the component it derives from.
class DerivedCounter : public engine::Behaviour<DerivedCounter, PrivateCounter> {};
// Has no contact handler of its own.
class Deaf : public engine::Behaviour<Deaf> {};

TEST_F(TriggerContactTest, ContactHandlersReachEveryComponentThatHasThemHoweverDeclared) {
  GameObject* monster = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    Trigger(w, "spray", {0.0f, 0.5f});
    monster = &Monster(w, -1.5f, 1.0f);
    monster->AddComponent<Deaf>();
    monster->AddComponent<PrivateCounter>();
    monster->AddComponent<DerivedCounter>();
    monster->AddComponent<ContactLog>();
  });
  Steps(100);
  EXPECT_EQ(monster->GetComponent<ContactLog>()->Count(Heard::kEnter, "spray"), 1);
  EXPECT_EQ(monster->GetComponent<DerivedCounter>()->enters, 1);
  const auto counters = monster->GetComponents<PrivateCounter>();
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(counters[0]->enters, 1);
  EXPECT_EQ(Deaf().ContactHandlers(), 0);
}

}  // namespace
}  // namespace physics_test
