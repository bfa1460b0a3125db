#include "game/defenders/soldierCool.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/ui/Image.h"
#include "game/common/WorldBar.h"
#include "game/defenders/playerSoldier.h"
#include "game/flow/gameManger.h"

namespace game {

void soldierCool::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(playerSol);
  map.Remap(image);
  map.Remap(bar);
}

void soldierCool::Awake() {
  _cooltime = coolTime;
  if (!image) image = gameObject().GetComponent<engine::Image>();
  SetFill(fill_);
}

void soldierCool::SetFill(float fill) {
  // The clamp lands an overshooting drain on exactly 0, which the ready test in Update compares
  // against; with coolTime 10, a frame of 0.02 s takes 0.002.
  fill_ = std::clamp(fill, 0.0f, 1.0f);
  if (image) image->SetFillAmount(fill_);
  if (bar) bar->SetValue(1.0f - fill_);
}

void soldierCool::Update() {
  gameManger& gm = *gameManger::instance;
  if (!gm.gameStart) return;
  if (coolTime > 0.0f && fill_ > 0.0f) {
    SetFill(fill_ - Time().DeltaTime() / coolTime);
  } else if (coolTime <= 0.0f && !(playerSol && playerSol->skillOn)) {
    // No cooldown: ready again as soon as the last cast is over.
    SetFill(0.0f);
  }
  const engine::GameObject* aim = gm.ttargetObj.get();
  if (fill_ != 0.0f || !aim || !(aim->transform().Position().x < playerThrow::kRange) || !playerSol)
    return;
  // A release due while the last cast still plays waits for its end: the cast would swallow it
  // and the fill would start over for nothing.
  if (playerSol->skillOn) return;
  playerSol->skillOn = true;
  SetFill(1.0f);
  coolTime = _cooltime;
  if (playerSol->anim) playerSol->anim->SetTrigger("meteo");
}

}  // namespace game
