/*
 * Ties a shop card to the costume its parent object is named after. SetUp reads the number from
 * that name and shows the text that fits ownership; Press puts the costume on, or buys it and runs
 * SetUp again. A derived class supplies the hero's data.
 */
#include "game/defenders/costumeCard.h"

#include "game/common/ItemKind.h"
#include "game/flow/soundManger.h"

namespace game {

namespace {

// "varlan" and "thomas" are six letters; one separator follows.
constexpr std::size_t kCostumePrefix = 7;

std::string ParentName(const engine::GameObject& self) {
  return self.parent() ? self.parent()->name() : std::string();
}

}  // namespace

// "varlan_3" without its first 7 characters leaves 3.
int CostumeNumber(const std::string& name) {
  return KindFromName(name, kCostumePrefix);
}

void costumeCard::SetUp(engine::GameObject& self) {
  num = CostumeNumber(ParentName(self));
  const std::vector<bool>* owned = Owned();
  buttonChange = owned && OwnedAt(*owned, num);
  if (text[0]) text[0]->SetActive(!buttonChange);
  if (text[1]) text[1]->SetActive(buttonChange);
}

void costumeCard::Press(engine::GameObject& self, int price) {
  const std::vector<bool>* owned = Owned();
  // Asks the live list too, since `buttonChange` only holds what the last SetUp saw.
  if (buttonChange || (owned && OwnedAt(*owned, num))) {
    const std::string costume = ParentName(self);
    Announce(costume);
    if (std::string* worn = Worn()) *worn = costume;
    if (soundManger::instance) soundManger::instance->ButtonSound();
    return;
  }
  Buy(price);
  SetUp(self);
}

void costumeCard::Remap(const engine::ReferenceMap& map) {
  for (auto& t : text)
    map.Remap(t);
}

}  // namespace game
