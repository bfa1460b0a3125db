/*
 * Aims once in Start, then flies straight to that point in fixed steps, so a target that walks on
 * is not followed. Touching a ranged target or the ground removes the ball; arriving does not.
 */
#include "game/defenders/LightningBall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "game/defenders/projectileHits.h"
#include "game/flow/gameManger.h"

namespace game {

void LightningBall::Start() {
  // With nobody to aim at, the ball's own point is its target: it waits where it was made.
  target = transform().Position();
  const gameManger& gm = *gameManger::instance;
  // targetChange selects the source: ttargetObj while it is false, StargetObj while it is true. If
  // the selected one is empty, the ball's own point stays the target.
  if (!gm.targetChange && gm.ttargetObj) {
    target = gm.ttargetObj->transform().Position();
  } else if (gm.targetChange && gm.StargetObj) {
    target = gm.StargetObj->transform().Position();
  }
}

void LightningBall::FixedUpdate() {
  if (!gameManger::instance->ttargetObj) return;
  engine::Transform& t = transform();
  const engine::Vec2 from = t.Position();
  const engine::Vec2 way = target - from;
  const float distance = std::sqrt(way.x * way.x + way.y * way.y);
  // On arrival no direction is left; returning keeps the last rotation and avoids dividing by zero
  // below.
  if (distance <= 0.0f) return;
  t.SetRotation(std::atan2(way.y, way.x) * 180.0f / 3.14159265f);
  const float step = speed * Time().DeltaTime();
  // At speed 7 and a step of 0.02 s the ball moves 0.14; with only 0.1 left it lands on the target
  // instead of overshooting.
  t.SetPosition(step >= distance ? target : from + way * (step / distance));
}

void LightningBall::OnTriggerEnter2D(engine::Collider2D& other) {
  if (projectile::IsRangedTarget(other) || projectile::IsGround(other))
    projectile::Remove(gameObject());
}

}  // namespace game
