#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// A battlefield at full load: 50 monsters walking left along the ground (they pass through each
// other), 60 hit boxes flying back and forth through them, and the ground. The same bodies run
// once inside the engine and once in a bare Box2D world, to show what the engine adds to a step.

namespace {

constexpr int kMonsters = 50;
constexpr int kHitBoxes = 60;
constexpr float kStep = 0.02f;
constexpr float kEdge = 10.0f;  // the field runs from -10 to 10
constexpr int kMonsterLayer = 2;

float MonsterX(int i) {
  return -kEdge + 0.4f * static_cast<float>(i);
}
float MonsterSpeed(int i) {
  return 0.5f + 0.05f * static_cast<float>(i % 50);
}
float HitBoxX(int i) {
  return -kEdge + 0.33f * static_cast<float>(i);
}
float HitBoxY(int i) {
  return 0.2f + 0.02f * static_cast<float>(i % 60);
}
float HitBoxSpeed(int i) {
  return i % 2 ? 2.0f : -2.5f;
}

// --- in the engine ---------------------------------------------------------------------------

class Marcher final : public engine::Behaviour<Marcher> {
 public:
  explicit Marcher(float walkSpeed = 1.0f) : speed(walkSpeed) {}
  float speed;
  int touched = 0;

  void FixedUpdate() override {
    if (transform().Position().x < -kEdge) transform().SetPosition({kEdge, 0.5f});
    auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
    rb->SetVelocity({-speed, rb->velocity().y});
  }
  void OnTriggerStay2D(engine::Collider2D& other) override { touched += other.CompareTag("hit"); }
};

class Shuttle final : public engine::Behaviour<Shuttle> {
 public:
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
    const float x = transform().Position().x;
    const engine::Vec2 v = rb->velocity();
    if ((x < -kEdge && v.x < 0.0f) || (x > kEdge && v.x > 0.0f)) rb->SetVelocity({-v.x, v.y});
  }
};

std::unique_ptr<engine::World> EngineBattlefield() {
  auto world = std::make_unique<engine::World>();
  world->AddSystem<engine::PhysicsWorld>().SetLayerCollision(kMonsterLayer, kMonsterLayer, false);
  world->RegisterScene("field", [](engine::World& w) {
    engine::GameObject& ground = w.CreateObject("ground");
    ground.SetTag("ground");
    ground.transform().SetPosition({0.0f, -0.5f});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({2.0f * kEdge + 4.0f, 1.0f});
    for (int i = 0; i < kMonsters; ++i) {
      engine::GameObject& m = w.CreateObject("monster");
      m.SetTag("monster");
      m.SetLayer(kMonsterLayer);
      m.transform().SetPosition({MonsterX(i), 0.5f});
      m.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
      m.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 1.0f});
      m.AddComponent<Marcher>(MonsterSpeed(i));
    }
    for (int i = 0; i < kHitBoxes; ++i) {
      engine::GameObject& h = w.CreateObject("hit");
      h.SetTag("hit");
      h.transform().SetPosition({HitBoxX(i), HitBoxY(i)});
      h.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::kKinematic)
          .SetVelocity({HitBoxSpeed(i), 0.0f});
      auto& circle = h.AddComponent<engine::CircleCollider2D>();
      circle.SetRadius(0.3f);
      circle.SetIsTrigger(true);
      h.AddComponent<Shuttle>();
    }
  });
  world->LoadSceneNow("field");
  // Past the first steps, where every body enters.
  for (int i = 0; i < 100; ++i)
    world->Frame(kStep);
  return world;
}

// --- bare Box2D ------------------------------------------------------------------------------

struct BareBattlefield {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::vector<b2Body*> monsters;
  std::vector<float> speeds;
  std::vector<b2Body*> hitBoxes;

  BareBattlefield() {
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(kEdge + 2.0f, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.0f;
    world.CreateBody(&groundDef)->CreateFixture(&groundFixture);

    b2PolygonShape monsterShape;
    monsterShape.SetAsBox(0.25f, 0.5f);
    for (int i = 0; i < kMonsters; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(MonsterX(i), 0.5f);
      def.fixedRotation = true;
      def.allowSleep = false;
      b2FixtureDef fixture;
      fixture.shape = &monsterShape;
      fixture.density = 1.0f;
      fixture.friction = 0.0f;
      fixture.filter.groupIndex = -1;  // monsters pass through each other
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&fixture);
      monsters.push_back(body);
      speeds.push_back(MonsterSpeed(i));
    }
    b2CircleShape hitShape;
    hitShape.m_radius = 0.3f;
    for (int i = 0; i < kHitBoxes; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;  // as the engine simulates kinematic trigger bodies
      def.position.Set(HitBoxX(i), HitBoxY(i));
      def.gravityScale = 0.0f;
      def.allowSleep = false;
      def.linearVelocity.Set(HitBoxSpeed(i), 0.0f);
      b2FixtureDef fixture;
      fixture.shape = &hitShape;
      fixture.density = 1.0f;
      fixture.isSensor = true;
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&fixture);
      hitBoxes.push_back(body);
    }
    for (int i = 0; i < 100; ++i)
      Step();
  }

  // Pairs whose shapes touch, as the engine counts its contacts (Box2D also lists pairs whose
  // boxes only overlap).
  std::size_t TouchingPairs() {
    std::size_t touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
      touching += c->IsTouching() ? 1 : 0;
    return touching;
  }

  void Step() {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
      b2Body* m = monsters[i];
      if (m->GetPosition().x < -kEdge) m->SetTransform({kEdge, 0.5f}, 0.0f);
      m->SetLinearVelocity({-speeds[i], m->GetLinearVelocity().y});
    }
    for (b2Body* h : hitBoxes) {
      const float x = h->GetPosition().x;
      const b2Vec2 v = h->GetLinearVelocity();
      if ((x < -kEdge && v.x < 0.0f) || (x > kEdge && v.x > 0.0f))
        h->SetLinearVelocity({-v.x, v.y});
    }
    world.Step(kStep, 8, 3);
  }
};

// One frame with exactly one fixed step: the FixedUpdates, the physics step with its transform
// sync and contact events, and the rest of an otherwise empty frame.
void EngineFixedStep(benchmark::State& state) {
  const auto world = EngineBattlefield();
  const auto* physics = world->GetSystem<engine::PhysicsWorld>();
  for (auto _ : state)
    world->Frame(kStep);
  state.counters["bodies"] = static_cast<double>(physics->BodyCount());
  // Touching pairs, counted as the bare world's are.
  state.counters["pairs"] = static_cast<double>(physics->ContactCount());
}
BENCHMARK(EngineFixedStep);

void BareBox2dStep(benchmark::State& state) {
  BareBattlefield field;
  for (auto _ : state)
    field.Step();
  state.counters["bodies"] = static_cast<double>(field.world.GetBodyCount());
  state.counters["pairs"] = static_cast<double>(field.TouchingPairs());
}
BENCHMARK(BareBox2dStep);

// Both side by side over the same stretch of play, timed step by step; "ratio" is the engine's
// time over Box2D's alone.
void EngineOverBare(benchmark::State& state) {
  const auto world = EngineBattlefield();
  BareBattlefield field;
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{};
  Clock::duration bareTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    world->Frame(kStep);
    const auto t1 = Clock::now();
    field.Step();
    const auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(engineTime.count()) /
                            static_cast<double>(std::max<Clock::rep>(bareTime.count(), 1));
}
BENCHMARK(EngineOverBare);

}  // namespace
