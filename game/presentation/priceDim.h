#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// On an upgrade or relic card's price text: the price the wallet cannot pay yet is drawn dimmed,
// so the cards that can be bought stand out. Gold pays the upgrades, runes the relics.
class priceDim : public engine::Behaviour<priceDim> {
 public:
  enum class Pays { kGold, kRunes };
  static constexpr float kDimmed = 0.4f;  // the share of the colour's opacity a dim price keeps

  Pays pays = Pays::kGold;
  int upNumber = 0;  // the card's index in the record's cost list

  void Awake() override;
  void LateUpdate() override;

  bool Affordable() const;

 private:
  engine::Color colour_{1, 1, 1, 1};  // the text's own colour, read when it wakes
};

}  // namespace game
