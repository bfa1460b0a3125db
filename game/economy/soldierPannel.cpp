/*
 * Plays the reveal of a draw's result cards as a routine that waits between cards. OnEnable starts
 * it, and ChildOn restarts it with the rebuy buttons disabled. The end of the routine enables
 * those buttons and clears the controller's `soldierBuying`, so the draw counts as in progress
 * until the last card is out.
 */
#include "game/economy/soldierPannel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/economy/uiManger.h"

namespace game {

void soldierPannel::OnEnable() {
  StartRoutine("_ChildOn", _ChildOn());
}

void soldierPannel::ChildOn() {
  if (!uiManger::instance || !uiManger::instance->soldierBuying) return;
  SetRebuyInteractable(false);
  // Stopped under the key it was started with, so an older reveal cannot enable the buttons or
  // clear the flag in the middle of the new one.
  StopRoutine("_ChildOn");
  StartRoutine("_ChildOn", _ChildOn());
}

void soldierPannel::HideCards() {
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(false);
}

void soldierPannel::SetRebuyInteractable(bool on) {
  for (const auto& button : rebuyButton) {
    if (!button) continue;
    if (auto* control = button->GetComponent<engine::Button>()) control->SetInteractable(on);
  }
}

void soldierPannel::ShowRebuy(bool shown) {
  for (const auto& button : rebuyButton)
    if (button) button->SetActive(shown);
}

std::string soldierPannel::Picture(int index) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  return index >= 0 && static_cast<std::size_t>(index) < solimage.size()
             ? solimage[static_cast<std::size_t>(index)]
             : std::string();
}

std::string soldierPannel::Frame(int grade) const {
  return grade >= 0 && static_cast<std::size_t>(grade) < gradeimage.size()
             ? gradeimage[static_cast<std::size_t>(grade)]
             : std::string();
}

// Cards of an earlier draw go first, so a buy-again never shows the previous result.
engine::Routine soldierPannel::_ChildOn() {
  HideCards();
  const bool single = !uiManger::instance || uiManger::instance->soldierSpawnCount == 1;
  const std::size_t count =
      single ? std::min<std::size_t>(1, gameObject().ChildCount()) : gameObject().ChildCount();
  // With eleven children the cards appear from 0.1 to 1.1 seconds and the buttons return at about
  // 1.4; a single card appears at 0.1 and the buttons return at 0.3.
  for (std::size_t i = 0; i < count; ++i) {
    co_await engine::WaitSeconds{0.1f};
    gameObject().Child(i).SetActive(true);
  }
  co_await engine::WaitSeconds{single ? 0.2f : 0.3f};
  SetRebuyInteractable(true);
  if (uiManger::instance) uiManger::instance->soldierBuying = false;
}

void soldierPannel::RemapReferences(const engine::ReferenceMap& map) {
  for (auto& button : rebuyButton)
    map.Remap(button);
}

}  // namespace game
