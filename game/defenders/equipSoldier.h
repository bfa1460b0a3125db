#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The equip button of a soldier card: equips its soldier when owned, and shows its marker
// exactly while that soldier is the equipped one.
class equipSoldier : public engine::Behaviour<equipSoldier> {
 public:
  std::string name;  // "soldier<k>"
  engine::Handle<engine::GameObject> equipTex;
  int solNum = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void nameGive();
  void SoldierOnOff(const std::string& _name);
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  bool subscribed_ = false;
  engine::Routine SoldierEquipCheck();
};

}  // namespace game
