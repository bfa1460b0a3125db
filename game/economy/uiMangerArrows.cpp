// The interface controller's triggers for the red arrows of the item cards, and the cloud-save
// tip of the store notice.
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"

namespace game {

void uiManger::SoldierArrowCheck(bool t) {
  if (t) SoldierArrowCheckB();
}

void uiManger::SoldierArrowCheckB() {
  if (eventManger::instance) eventManger::instance->SoldierArrow("check");
}

void uiManger::PetGArrowCheck(bool t) {
  if (t) PetGArrowCheckB();
}

// The pets' tab holds both kinds of pet.
void uiManger::PetGArrowCheckB() {
  if (!eventManger::instance) return;
  eventManger::instance->PetGroundArrow("check");
  eventManger::instance->PetSkyArrow("check");
}

void uiManger::AccArrowCheck(bool t) {
  if (t) AccArrowCheckB();
}

void uiManger::AccArrowCheckB() {
  if (eventManger::instance) eventManger::instance->AcceArrow("check");
}

void uiManger::StoreNotice() {
  StoreTextChange("necloud");
}

}  // namespace game
