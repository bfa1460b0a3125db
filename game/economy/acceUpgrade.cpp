/*
 * Runs an accessory's level-up panel. Start takes the kind from the inventory card and shows the
 * saved level and price; Press passes that kind to the interface manager and shows its answer;
 * EffectNum previews the stat now and one level on. The preview also runs on an accessory event
 * and on each showing after Start. All of this depends on acceNum, where -1 turns the work off.
 */
#include "game/economy/acceUpgrade.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/common/ItemKind.h"
#include "game/economy/ItemPanel.h"
#include "game/economy/ScreenPoint.h"
#include "game/economy/acceDamage.h"
#include "game/economy/acceData.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void acceUpgrade::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->AddListener([this] { Press(); });
}

void acceUpgrade::Start() {
  if (eventManger::instance) {
    engine::Handle<acceUpgrade> self(this);
    // The listener holds a handle and tests it on each call, so a call that comes after the
    // component is gone does nothing.
    eventManger::instance->acceOnOff.Add(this, [self](const std::string&) {
      if (self) self->EffectNum();
    });
  }
  acceNum = upNumber ? upNumber->Kind() : -1;
  // Set before the early return, so that OnDestroy removes the listener even when no kind was
  // found.
  started_ = true;
  if (!uiManger::instance || acceNum < 0) return;
  EffectNum();
  const SaveData& data = uiManger::instance->record();
  ShowItemLevel(levelText.get(), levelText00.get(), costText.get(),
                {std::to_string(ValueAt(data.accesLevel, acceNum)),
                 std::to_string(ValueAt(data.accesLevelCost, acceNum))});
  upNumber->AcceSet();
}

// The first showing comes before Start, which runs the preview itself.
void acceUpgrade::OnEnable() {
  if (started_) EffectNum();
}

void acceUpgrade::OnDestroy() {
  if (started_ && eventManger::instance) eventManger::instance->acceOnOff.Remove(this);
}

void acceUpgrade::Press() {
  if (!uiManger::instance || !upNumber || acceNum < 0) return;
  uiManger& ui = *uiManger::instance;
  if (!OwnedAt(ui.record().accesBuy, acceNum)) {
    NotOwned("acceBuy");
    return;
  }
  pos = ScreenPoint(gameObject());
  // The upgrade runs while the arguments are evaluated, so the card and preview refreshes below
  // read the record as it left it.
  ShowItemLevel(levelText.get(), levelText00.get(), costText.get(),
                ui.AcceUpgrade(acceNum, pos, kMergeCostStep));
  upNumber->AcceSet();
  EffectNum();
}

void acceUpgrade::EffectNum() {
  if (!uiManger::instance || !upNumber || !acceDamage || acceNum < 0) return;
  const int level = ValueAt(uiManger::instance->record().accesLevel, acceNum);
  const float current = acceDamage->StatAt(level);
  // With a basic of 5 and a gain of 0.1, level 3 previews 5.3 and 5.4.
  ShowStats(beforeText.get(), afterText.get(), current, acceDamage->StatAt(level + 1));
}

void acceUpgrade::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(acceDamage);
  map.Remap(upNumber);
  map.Remap(costText);
  map.Remap(levelText00);
  map.Remap(beforeText);
  map.Remap(afterText);
  map.Remap(levelText);
}

}  // namespace game
