#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// A costume card of the shop. It sits under an object named after its costume ("varlan_3",
// "thomas_3"): pressed while the costume is owned it puts it on, otherwise it buys it (buying
// does not put it on).
class costumeCard {
 public:
  bool buttonChange = false;                               // the costume is owned
  std::array<engine::Handle<engine::GameObject>, 2> text;  // [0] not owned, [1] owned
  int num = 0;
  int cost = 0;  // jewels; the scene's binding

  virtual ~costumeCard() = default;

 protected:
  // Which hero: its owned flags, worn name and costume event.
  virtual std::vector<bool>* Owned() const = 0;
  virtual std::string* Worn() const = 0;
  virtual void Announce(const std::string& costume) const = 0;
  virtual void Buy(int price) const = 0;

  void SetUp(engine::GameObject& self);
  void Press(engine::GameObject& self, int price);
  void Remap(const engine::ReferenceMap& map);
};

// The costume number in a costume's name: the digits after "varlan" or "thomas" and one
// separator, or -1.
int CostumeNumber(const std::string& name);

}  // namespace game
