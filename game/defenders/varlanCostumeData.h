/*
 * Declares the knight's costume card: ButtonSet and VarlanCoustumeButton hand this card's object
 * to costumeCard's SetUp and Press, while the four overrides give that base the knight's list,
 * worn name, announcement and purchase.
 */
#pragma once

#include "game/defenders/costumeCard.h"

namespace game {

// The knight's costume card.
class varlanCostumeData : public engine::Behaviour<varlanCostumeData>, public costumeCard {
 public:
  void Awake() override;
  void Start() override { ButtonSet(); }
  void ButtonSet() { SetUp(gameObject()); }
  void VarlanCoustumeButton(int price) { Press(gameObject(), price); }
  void RemapReferences(const engine::ReferenceMap& map) override { Remap(map); }

 protected:
  std::vector<bool>* Owned() const override;
  std::string* Worn() const override;
  void Announce(const std::string& costume) const override;
  void Buy(int price) const override;
};

}  // namespace game
