/*
 * Chooses a drop's destination from gameManger when it starts, holds the drop through a routine,
 * then lets Update move it frame by frame. The routine's flag is the only gate between waiting and
 * gliding.
 */
#include "game/monsters/coinMove.h"

#include "engine/core/GameTime.h"
#include "engine/core/Math.h"
#include "game/flow/gameManger.h"

namespace game {

void coinMove::Start() {
  const gameManger& gm = *gameManger::instance;
  // relic wins when both flags are set; a drop with neither goes to the coin counter.
  target = relic ? gm.relictarget : clover ? gm.clovertarget : gm.coinTarget;
  StartRoutine("CoinMoveCheck", CoinMoveCheck());
}

engine::Routine coinMove::CoinMoveCheck() {
  co_await engine::WaitSeconds{0.5f};
  moveCheck = true;
}

void coinMove::Update() {
  if (!moveCheck || !target) return;
  const engine::Vec2 goal = target->transform().Position();
  const engine::Vec2 here = transform().Position();
  const float dt = Time().DeltaTime();
  // The velocity fields carry the damper's state between frames, so each axis needs its own.
  const float x = engine::mathf::SmoothDamp(here.x, goal.x, xVelocitX, smoothTime, dt);
  const float y = engine::mathf::SmoothDamp(here.y, goal.y, yVelocity, smoothTime, dt);
  transform().SetPosition({x, y});
}

}  // namespace game
