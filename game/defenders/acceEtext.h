#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The "Equip" mark of an accessory: shown exactly while the accessory it sits under is equipped.
// It follows every equip at once through the hub, and checks itself when created.
class acceEtext : public engine::Behaviour<acceEtext> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void AcceOnOff(const std::string& _name);
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  bool subscribed_ = false;
  // The item this mark belongs to: the name of its parent.
  std::string Parent() const;
  engine::Routine acceEquipCheck();
};

}  // namespace game
