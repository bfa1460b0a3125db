#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// A draw's result panel: its children are the result cards, revealed one by one when the
// panel is shown, and it holds the pictures the cards show. While the cards are being revealed
// the buy-again buttons and OK are hidden and the skip layer over the results takes every tap:
// a tap shows the remaining cards at once, so no tap meant to hurry the reveal ever buys again.
class soldierPannel : public engine::Behaviour<soldierPannel> {
 public:
  std::vector<std::string> solimage;    // the pool's pictures, by kind (pets: ground, then sky)
  std::vector<std::string> gradeimage;  // the card frames of the three grades
  std::array<engine::Handle<engine::GameObject>, 2> rebuyButton;
  engine::Handle<engine::GameObject> skipButton;   // shown during the reveal; shared by the pools
  engine::Handle<engine::GameObject> closeButton;  // OK, shared by the pools

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Restarts the reveal while a draw is in progress (the buy-again buttons).
  void ChildOn();
  // Ends a reveal in progress: every drawn card shows and the buttons come back.
  void Skip();
  void HideCards();
  void SetRebuyInteractable(bool on);
  void ShowRebuy(bool shown);
  bool Revealing() const { return revealing_; }
  // The cards shown so far.
  int ShownCards() const;
  // The picture of a kind, or "" outside the list.
  std::string Picture(int index) const;
  std::string Frame(int grade) const;

  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  engine::Routine _ChildOn();
  void BeginReveal();
  void EndReveal();
  std::size_t CardCount() const;

  bool revealing_ = false;
  bool rebuyShown_ = false;
};

}  // namespace game
