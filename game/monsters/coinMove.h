#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The flight of a drop: it lies still for half a second, then glides to its counter on a
// critically damped spring.
class coinMove : public engine::Behaviour<coinMove> {
 public:
  engine::Handle<engine::GameObject> target;
  float smoothTime = 0.3f;  // seconds
  float yVelocity = 0.0f;
  float xVelocitX = 0.0f;
  bool moveCheck = false;
  bool relic = false;   // this drop is a rune
  bool clover = false;  // this drop is a clover

  void Start() override;
  void Update() override;
  // Pays the drop where it is, as its own kind: its lifetime ended before it reached its
  // counter, and a kill's drops are paid all the same.
  void PayUnlanded();

 private:
  engine::Routine CoinMoveCheck();
};

}  // namespace game
