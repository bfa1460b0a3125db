#include "game/economy/pannelFlag.h"

#include "game/economy/uiManger.h"

namespace game {

void pannelFlag::OnEnable() {
  Set(true);
}

void pannelFlag::OnDisable() {
  Set(false);
}

void pannelFlag::Set(bool on) const {
  uiManger* ui = uiManger::instance.get();
  if (!ui) return;
  bool& flag = layer == 2 ? ui->pannelOnflag02 : layer == 1 ? ui->pannelOnflag01 : ui->pannelOnflag;
  flag = on;
}

}  // namespace game
