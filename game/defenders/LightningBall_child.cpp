/*
 * Finds its body once in Start, then sets the velocity from the current rotation in each fixed
 * step: 90 degrees gives (0, 1).
 */
#include "game/defenders/LightningBall_child.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void LightningBall_child::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void LightningBall_child::FixedUpdate() {
  if (!rb) return;
  const float radians = transform().Rotation() * 3.14159265f / 180.0f;
  rb->SetVelocity({std::cos(radians), std::sin(radians)});
}

}  // namespace game
