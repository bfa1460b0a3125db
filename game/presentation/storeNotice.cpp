/*
 * Listens to the toggle on its own object and passes switch-ons to the economy manager until the
 * saved count is used up.
 */
#include "game/presentation/storeNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void storeNotice::Awake() {
  if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
    toggle->onValueChanged.AddListener([this](bool on) { Snotice(on); });
}

void storeNotice::Snotice(bool t) {
  if (!t || !uiManger::instance || !uiManger::instance->saveInfo) return;
  SaveData& data = uiManger::instance->record();
  // Counts 0, 1 and 2 pass and are raised before the tip shows; at 3 nothing happens any more.
  if (data.storeNoticNum >= kTimes) return;
  ++data.storeNoticNum;
  uiManger::instance->StoreNotice();
}

}  // namespace game
