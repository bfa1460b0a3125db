#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The soldier's homing lightning ball. It flies to the point where the ranged target (the
// knight's target during rapid fire) stood when the ball was made, and waits there until it
// touches a target-flagged monster or the ground. Without a ranged target it holds still.
class LightningBall : public engine::Behaviour<LightningBall> {
 public:
  engine::Vec2 target;  // fixed at creation
  float speed = 7.0f;   // units per second

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
