/*
 * Declares the archer's costume card: ButtonSet and ThomasCoustumeButton hand this card's object
 * to costumeCard's SetUp and Press, while the four overrides give that base the archer's list,
 * worn name, announcement and purchase.
 */
#pragma once

#include "game/defenders/costumeCard.h"

namespace game {

// The archer's costume card.
class thomasCostumeData : public engine::Behaviour<thomasCostumeData>, public costumeCard {
 public:
  void Awake() override;
  void Start() override { ButtonSet(); }
  void ButtonSet() { SetUp(gameObject()); }
  void ThomasCoustumeButton(int price) { Press(gameObject(), price); }
  void RemapReferences(const engine::ReferenceMap& map) override { Remap(map); }

 protected:
  std::vector<bool>* Owned() const override;
  std::string* Worn() const override;
  void Announce(const std::string& costume) const override;
  void Buy(int price) const override;
};

}  // namespace game
