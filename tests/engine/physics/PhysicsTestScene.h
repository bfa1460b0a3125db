#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

enum class Heard { kEnter, kStay, kExit, kCollision };

// One contact event as a component heard it.
struct Contact {
  Heard kind;
  std::string other;  // tag of the collider met
  const engine::Collider2D* collider;
  int step;
  engine::Vec2 where;  // the listener's position then
};

// Fixed steps taken so far; the physics step of step n is delivered while it reads n.
inline int StepOf(const engine::World& world) {
  return static_cast<int>(std::lround(world.time().FixedNow() / world.time().FixedDeltaTime()));
}

// Writes down every contact event its object hears.
class ContactLog final : public engine::Behaviour<ContactLog> {
 public:
  std::vector<Contact> heard;

  void OnTriggerEnter2D(engine::Collider2D& other) override { Note(Heard::kEnter, other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Note(Heard::kStay, other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Note(Heard::kExit, other); }
  void OnCollisionEnter2D(engine::Collider2D& other) override { Note(Heard::kCollision, other); }

  int Count(Heard kind, const std::string& other) const {
    int n = 0;
    for (const Contact& c : heard)
      n += c.kind == kind && c.other == other;
    return n;
  }
  std::vector<Contact> With(const std::string& other) const {
    std::vector<Contact> out;
    for (const Contact& c : heard) {
      if (c.other == other) out.push_back(c);
    }
    return out;
  }

 private:
  void Note(Heard kind, engine::Collider2D& other) {
    heard.push_back({kind, other.tag(), &other, StepOf(world()), transform().Position()});
  }
};

// Walks at a steady horizontal speed, leaving the vertical speed to gravity, as monsters do.
class Walker final : public engine::Behaviour<Walker> {
 public:
  explicit Walker(float walkSpeed = 1.0f) : speed(walkSpeed) {}
  float speed;

  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
    rb->SetVelocity({speed, rb->velocity().y});
  }
};

// A world with physics and one scene, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::World world;
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();

  void Load(std::function<void(engine::World&)> builder) {
    world.RegisterScene("t", std::move(builder));
    world.LoadSceneNow("t");
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(kStep);
  }

  // A 40-unit floor whose top is at y = 0.
  static engine::GameObject& Ground(engine::World& w) {
    engine::GameObject& ground = w.CreateObject("ground");
    ground.SetTag("ground");
    ground.transform().SetPosition({0.0f, -0.5f});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({40.0f, 1.0f});
    return ground;
  }
  // A 0.5 by 1 monster standing on the floor at x.
  static engine::GameObject& Monster(engine::World& w, float x, float speed = 0.0f) {
    engine::GameObject& monster = w.CreateObject("monster");
    monster.SetTag("monster");
    monster.transform().SetPosition({x, 0.5f});
    monster.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    monster.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 1.0f});
    if (speed != 0.0f) monster.AddComponent<Walker>(speed);
    return monster;
  }
  // A static trigger box centred at `at`.
  static engine::GameObject& Trigger(engine::World& w, std::string tag, engine::Vec2 at,
                                     engine::Vec2 size = {1.0f, 1.0f}) {
    engine::GameObject& trigger = w.CreateObject(tag);
    trigger.SetTag(std::move(tag));
    trigger.transform().SetPosition(at);
    auto& box = trigger.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return trigger;
  }
};

}  // namespace physics_test
