/*
 * Flies a projectile along an arc to a point fixed in Start and asks for its removal on the ground
 * or on a monster marked ttarget. Each physics step first spins it by its side of the archer, then
 * moves it on from where it now is.
 */
#include "game/defenders/thomasBow.h"

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/gameManger.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"

namespace game {

void thomasBow::Start() {
  startTime = static_cast<float>(Time().Now());
  const gameManger& gm = *gameManger::instance;
  if (!gm.gameStart) return;
  // The aim is taken once, so the flight doesn't follow a moving target; with no target sunset
  // keeps its default.
  if (!gm.targetChange && gm.ttargetObj) {
    sunset = gm.ttargetObj->transform().Position();
  } else if (gm.targetChange && gm.StargetObj) {
    sunset = gm.StargetObj->transform().Position();
  }
}

void thomasBow::FixedUpdate() {
  Fly();
}

void thomasBow::Fly() {
  const gameManger& gm = *gameManger::instance;
  engine::Transform& t = transform();
  const float archerX = gm.thomas ? gm.thomas->transform().Position().x : 0.0f;
  const float step = Time().DeltaTime();
  const float x = t.Position().x;
  if (x > archerX) {
    // The 45 degree tilt is set once; with rotateNum 12 the spin is then 120 degrees a second.
    if (!bowAngle) {
      bowAngle = true;
      t.SetRotation(45.0f);
    }
    t.SetRotation(t.Rotation() - 10.0f * rotateNum * step);
  } else if (x < archerX) {
    if (!bowAngle) {
      bowAngle = true;
      t.SetRotation(-45.0f);
    }
    t.SetRotation(t.Rotation() + 10.0f * rotateNum * step);
    if (flipCheck) {
      const engine::Vec2 s = t.LocalScale();
      t.SetLocalScale({-s.x, s.y});
      flipCheck = false;
    }
  }
  sunrise = t.Position();
  // The arc restarts from the current position each step, with a growing share of what is left.
  // From (0,0) to (4,0) with curveNum 2 the centre is (2,-2), and a share of 0.5 gives about
  // (2,0.83).
  engine::Vec2 centre = (sunrise + sunset) * 0.5f;
  centre.y -= static_cast<float>(curveNum);
  const float share = (static_cast<float>(Time().Now()) - startTime) / journeyTime;
  t.SetPosition(centre + engine::Vec2::Slerp(sunrise - centre, sunset - centre, share));
}

void thomasBow::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& hit = other.gameObject();
  bool remove = hit.CompareTag("ground");
  if (hit.CompareTag("monster")) {
    const monster* m = hit.GetComponent<monster>();
    remove = m && m->ttarget;
  }
  if (remove && spawnManger::instance) spawnManger::instance->GetDeadEffect(gameObject());
}

}  // namespace game
