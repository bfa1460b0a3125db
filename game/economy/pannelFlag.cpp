#include "game/economy/pannelFlag.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/economy/escapeRun.h"
#include "game/economy/uiManger.h"

namespace game {

void pannelFlag::OnEnable() {
  Set(true);
}

// Another panel of the layer may be open beside this one (the quest box beside the shop): its
// flag stays set while a close button of the layer is still shown.
void pannelFlag::OnDisable() {
  if (uiManger::instance) Set(escapeRun::AnyShown(world(), layer, &gameObject()));
}

void pannelFlag::Set(bool on) const {
  uiManger* ui = uiManger::instance.get();
  if (!ui) return;
  bool& flag = layer == 2 ? ui->pannelOnflag02 : layer == 1 ? ui->pannelOnflag01 : ui->pannelOnflag;
  flag = on;
}

}  // namespace game
