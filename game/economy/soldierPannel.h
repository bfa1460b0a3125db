#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// A draw's result panel: its children are the result cards, revealed one by one when the
// panel is shown, and it holds the pictures the cards show.
class soldierPannel : public engine::Behaviour<soldierPannel> {
 public:
  std::vector<std::string> solimage;    // the pool's pictures, by kind (pets: ground, then sky)
  std::vector<std::string> gradeimage;  // the card frames of the three grades
  std::array<engine::Handle<engine::GameObject>, 2> rebuyButton;

  void OnEnable() override;
  void OnDisable() override { HideCards(); }

  // Restarts the reveal while a draw is in progress (the buy-again buttons).
  void ChildOn();
  void HideCards();
  void SetRebuyInteractable(bool on);
  void ShowRebuy(bool shown);
  // The picture of a kind, or "" outside the list.
  std::string Picture(int index) const;
  std::string Frame(int grade) const;

  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  engine::Routine _ChildOn();
};

}  // namespace game
