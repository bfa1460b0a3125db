#include "game/presentation/jamAniOff.h"

#include "engine/core/GameObject.h"

namespace game {

void jamAniOff::Awake() {
  RegisterEvent("JamAniOff", [this] { JamAniOff(); });
}

void jamAniOff::JamAniOff() {
  gameObject().SetActive(false);
}

}  // namespace game
