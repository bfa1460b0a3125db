/*
 * Drives the shard through its rigid body at a constant speed and removes it on a monster or the
 * ground.
 */
#include "game/defenders/frostRain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/defenders/projectileHits.h"

namespace game {

namespace {
constexpr float kFallSpeed = 5.0f;
}

void frostRain::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void frostRain::FixedUpdate() {
  if (!rb) return;
  // The object's down direction: its right direction turned a quarter clockwise.
  const float radians = transform().Rotation() * 3.14159265f / 180.0f;
  // Rewritten each physics step, so speed does not build up and a changed rotation counts at once.
  // Rotation 0 gives (0, -5); 90 gives (5, 0).
  rb->SetVelocity({std::sin(radians) * kFallSpeed, -std::cos(radians) * kFallSpeed});
}

void frostRain::OnTriggerEnter2D(engine::Collider2D& other) {
  if (projectile::IsMonster(other) || projectile::IsGround(other)) projectile::Remove(gameObject());
}

}  // namespace game
