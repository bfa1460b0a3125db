#pragma once

#include "game/defenders/thomasBow.h"

namespace game {

// A thrower's dark ball or poison missile: flies the arrow's arc to the castle gate.
class monsterMagic : public engine::Behaviour<monsterMagic, thomasBow> {
 public:
  monsterMagic() {
    rotateNum = 12.0f;
    journeyTime = 1.0f;
    curveNum = 2;
    flipCheck = true;
  }
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
