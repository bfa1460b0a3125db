#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace game {

// An arrow (or a monster's magic ball) that flies an arc to a fixed end point: each physics step
// it moves along a shrinking arc about a centre lowered below the chord, arriving when its
// flight time is over, and spins as it goes.
class thomasBow : public engine::Behaviour<thomasBow> {
 public:
  bool flipCheck = true;
  bool bowAngle = false;
  engine::Vec2 sunrise;
  engine::Vec2 sunset;
  float journeyTime = 1.0f;
  int curveNum = 2;
  float startTime = 0.0f;
  float rotateNum = 12.0f;
  engine::Handle<engine::Animator> anim;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  // One step of the flight: tilt and spin by the side of the archer, then the arc.
  void Fly();
};

}  // namespace game
