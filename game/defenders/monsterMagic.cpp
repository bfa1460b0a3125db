/*
 * Notes the launch time, sets `sunset` to a fixed point if a game is running, and hands the object
 * to the spawner's GetDeadEffect when it touches a "door" collider.
 */
#include "game/defenders/monsterMagic.h"

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/gameManger.h"
#include "game/monsters/spawnManger.h"

namespace game {

void monsterMagic::Start() {
  startTime = static_cast<float>(Time().Now());
  if (gameManger::instance->gameStart) sunset = {-2.25f, 0.6f};
}

void monsterMagic::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("door")) return;
  flipCheck = true;
  spawnManger::instance->GetDeadEffect(gameObject());
}

}  // namespace game
