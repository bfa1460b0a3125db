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

// The arc that meets the ranged target where it will be at the end of the flight. A walking
// monster goes left at its speed; one that fights the knight or strikes the gate stands, whatever
// its speed says, and a thrown bomb that led it would land a body's width in front of it.
void effectFlight::Aim() {
  const gameManger& gm = *gameManger::instance;
  const engine::GameObject* aim = gm.targetChange ? gm.StargetObj.get() : gm.ttargetObj.get();
  if (!aim) return;
  aimed_ = true;
  engine::Vec2 end = aim->transform().Position() + aimOffset;
  if (const monster* m = aim->GetComponent<monster>(); m && !m->moveStop && m->speed > 0.0f)
    end.x -= m->speed * flightTime;
  const engine::Vec2 from = transform().Position();
  velocity = {(end.x - from.x) / flightTime,
              (end.y - from.y) / flightTime + 0.5f * gravity * flightTime};
}

void effectFlight::FixedUpdate() {
  const float step = Time().DeltaTime();
  // A target killed in the frame of the throw leaves the ranged attackers without one until
  // they look again; the throw takes the next one rather than flying off at its start velocity.
  if (flightTime > 0.0f && !aimed_ && (flown_ += step) < kLateAim) Aim();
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
