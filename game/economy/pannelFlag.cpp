#include "game/economy/pannelFlag.h"

#include "engine/core/GameObject.h"
#include "game/economy/uiManger.h"

namespace game {

void pannelFlag::OnEnable() {
  if (uiManger::instance) uiManger::instance->PannelONFlag(layer);
}

// Another panel of the layer may be open beside this one (the quest box beside the shop): the
// flag stays set while anything of the layer is still shown.
void pannelFlag::OnDisable() {
  if (uiManger::instance) uiManger::instance->PannelOFFFlag(layer, &gameObject());
}

}  // namespace game
