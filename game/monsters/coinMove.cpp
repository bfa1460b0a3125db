/*
 * Moves a drop to the counter of its kind, or pays it where it lies: Start picks the target and
 * starts the wait, CoinMoveCheck then sets moveCheck, and from there Update steps the position
 * each frame.
 */
#include "game/monsters/coinMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/core/Math.h"
#include "game/economy/uiManger.h"
#include "game/flow/dayRecorder.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/monsters/coinGet.h"

namespace game {

void coinMove::Start() {
  const gameManger& gm = *gameManger::instance;
  target = relic ? gm.relictarget : clover ? gm.clovertarget : gm.coinTarget;
  StartRoutine("CoinMoveCheck", CoinMoveCheck());
}

engine::Routine coinMove::CoinMoveCheck() {
  co_await engine::WaitSeconds{0.5f};
  moveCheck = true;
}

void coinMove::PayUnlanded() {
  if (gameObject().IsDestroyed()) return;
  const coinGet* get = gameObject().GetComponentInChildren<coinGet>(true);
  const dayRecorder::PayingFor day(get ? get->reportDay : 0);
  // A gold of 0 or more was fixed at the kill and is paid as that amount; at -1 the coin goes
  // through the event, which is given only the kind.
  if (!relic && !clover && get && get->gold >= 0.0 && uiManger::instance) {
    uiManger::instance->CoinPay(get->gold);
    return;
  }
  eventManger::instance->CoinGet(relic ? "relic" : clover ? "clover" : "coin");
}

void coinMove::Update() {
  if (!moveCheck || !target) return;
  const engine::Vec2 goal = target->transform().Position();
  const engine::Vec2 here = transform().Position();
  const float dt = Time().DeltaTime();
  // The velocities are members because SmoothDamp carries them from one frame to the next.
  const float x = engine::mathf::SmoothDamp(here.x, goal.x, xVelocitX, smoothTime, dt);
  const float y = engine::mathf::SmoothDamp(here.y, goal.y, yVelocity, smoothTime, dt);
  transform().SetPosition({x, y});
}

}  // namespace game
