#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The "Equip" text of an archer costume: written while the costume it sits under is worn.
// It follows every equip at once through the hub, and checks itself when created.
class tcEtext : public engine::Behaviour<tcEtext> {
 public:
  engine::Handle<engine::GameObject> text;  // its text control

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void TCostumeOnOff(const std::string& _name);
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  bool subscribed_ = false;
  // The item this mark belongs to: the name of its parent.
  std::string Parent() const;
  engine::Routine TcostumeEquipCheck();
};

}  // namespace game
