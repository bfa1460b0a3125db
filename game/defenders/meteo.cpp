/*
 * Holds the body at a fixed downward velocity and removes the object at its first monster or
 * ground contact.
 */
#include "game/defenders/meteo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/defenders/projectileHits.h"

namespace game {

void meteo::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void meteo::FixedUpdate() {
  // Set every physics step, so gravity cannot speed up the fall.
  if (rb) rb->SetVelocity({0.0f, -10.0f});
}

void meteo::OnTriggerEnter2D(engine::Collider2D& other) {
  if (projectile::IsMonster(other) || projectile::IsGround(other)) projectile::Remove(gameObject());
}

}  // namespace game
