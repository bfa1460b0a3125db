#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The "Equip" text of a pet: written while the pet it sits under is the equipped ground or sky pet.
// It follows every equip at once through the hub, and checks itself when created.
class petEtext : public engine::Behaviour<petEtext> {
 public:
  engine::Handle<engine::GameObject> equipText;  // its text control

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void PetOnOff(const std::string& _name);
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  bool subscribed_ = false;
  // The item this mark belongs to: the name of its parent.
  std::string Parent() const;
  engine::Routine PetEquipCheck();
};

}  // namespace game
