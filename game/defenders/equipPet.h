#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The equip button of a pet card: a ground pet by `gname` or a sky pet by `sname`; "Gnull"
// and "Snull" mark no pet. Only this card's marker changes when it equips; the others follow
// the next time they are shown.
class equipPet : public engine::Behaviour<equipPet> {
 public:
  std::string gname = "Gnull";
  std::string sname = "Snull";
  engine::Handle<engine::GameObject> equipTex;
  int petNum = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void nameGive();
  // The card no longer equips anything.
  void nameNull();
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  engine::Routine PetEquipCheck();
};

}  // namespace game
