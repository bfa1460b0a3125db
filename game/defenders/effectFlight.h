#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The flight of a thrown or falling battle object whose motion is a setting of its template:
// a start velocity, or an arc aimed to reach the ranged target in a given time, under its own
// gravity, with a spin or a nose that follows the flight. It ends where its template says.
class effectFlight : public engine::Behaviour<effectFlight> {
 public:
  enum class Ending { none, target, monster };

  engine::Vec2 velocity;  // units per second, when not aimed
  // Seconds to the ranged target's point; 0 flies by `velocity` alone.
  float flightTime = 0.0f;
  // Where on the target it aims, from the monster's feet.
  engine::Vec2 aimOffset{0.0f, 0.4f};
  float gravity = 0.0f;  // units per second squared, downwards
  float spin = 0.0f;     // degrees per second
  bool faceFlight = false;
  // Which monster ends the flight: nobody, the ranged target only, or any monster.
  Ending removeOn = Ending::none;
  bool removeOnGround = true;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  static constexpr float kLateAim = 0.1f;  // seconds in which a throw may still find its aim

  void Aim();

  bool aimed_ = false;
  float flown_ = 0.0f;
};

}  // namespace game
