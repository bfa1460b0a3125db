#include "game/defenders/effectFlight.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "game/defenders/projectileHits.h"
#include "game/flow/gameManger.h"

namespace game {

void effectFlight::Start() {
  if (flightTime > 0.0f) Aim();
}

// The arc that meets the ranged target where it will be at the end of the flight: monsters walk
// left at their speed.
void effectFlight::Aim() {
  const gameManger& gm = *gameManger::instance;
  const engine::GameObject* aim = gm.targetChange ? gm.StargetObj.get() : gm.ttargetObj.get();
  if (!aim) return;
  engine::Vec2 end = aim->transform().Position() + aimOffset;
  if (const monster* m = aim->GetComponent<monster>()) end.x -= m->speed * flightTime;
  const engine::Vec2 from = transform().Position();
  velocity = {(end.x - from.x) / flightTime,
              (end.y - from.y) / flightTime + 0.5f * gravity * flightTime};
}

void effectFlight::FixedUpdate() {
  const float step = Time().DeltaTime();
  velocity.y -= gravity * step;
  engine::Transform& t = transform();
  t.SetPosition(t.Position() + velocity * step);
  if (faceFlight && (velocity.x != 0.0f || velocity.y != 0.0f)) {
    t.SetRotation(std::atan2(velocity.y, velocity.x) * 180.0f / 3.14159265f);
  } else if (spin != 0.0f) {
    t.SetRotation(t.Rotation() + spin * step);
  }
}

void effectFlight::OnTriggerEnter2D(engine::Collider2D& other) {
  bool end = removeOnGround && projectile::IsGround(other);
  if (removeOn == Ending::target) end = end || projectile::IsRangedTarget(other);
  if (removeOn == Ending::monster) end = end || projectile::IsMonster(other);
  if (end) projectile::Remove(gameObject());
}

}  // namespace game
