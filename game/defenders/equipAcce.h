#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The equip button of an accessory card: equips its accessory when owned. Only this card's
// marker changes when it equips; the others follow the next time they are shown.
class equipAcce : public engine::Behaviour<equipAcce> {
 public:
  std::string name;  // "acce<k>"
  engine::Handle<engine::GameObject> equipTex;
  int acceNum = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void nameGive();
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  engine::Routine AcceEquipCheck();
};

}  // namespace game
