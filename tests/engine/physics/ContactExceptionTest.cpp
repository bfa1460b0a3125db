/*
 * A monster walks through a trigger whose first behaviour throws from its enter handler. The
 * exception has to end up in the world's log once, without escaping the step loop, while the
 * monster still hears both enter and exit.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

class ThrowsOnEnter final : public engine::Behaviour<ThrowsOnEnter> {
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { throw std::out_of_range("no such pet"); }
};

TEST_F(PhysicsTest, AContactHandlerThatThrowsIsLoggedAndTheOthersStillHearTheContact) {
  world.log().SetEchoToStderr(false);
  engine::GameObject* monster = nullptr;
  Load([&](engine::World& w) {
    Ground(w);
    engine::GameObject& spray = Trigger(w, "spray", {0.0f, 0.5f});
    spray.AddComponent<ThrowsOnEnter>();
    spray.AddComponent<ContactLog>();
    monster = &Monster(w, -3.0f, 1.0f);
    monster->AddComponent<ContactLog>();
  });
  // 300 steps of 0.02 s at speed 1 carry the monster 6 units, from x = -3 to 3, well past the
  // trigger's far edge at 0.5.
  EXPECT_NO_THROW(Steps(300));
  EXPECT_EQ(
      world.log().Count("exception in OnTriggerEnter2D of ThrowsOnEnter on spray: no such pet"),
      1u);
  const ContactLog& heard = *monster->GetComponent<ContactLog>();
  EXPECT_EQ(heard.Count(Heard::kEnter, "spray"), 1);
  EXPECT_EQ(heard.Count(Heard::kExit, "spray"), 1);
  EXPECT_NEAR(monster->transform().Position().x, 3.0f, 0.01f) << "the monster walked on";
}

}  // namespace
}  // namespace physics_test
