#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/common/ItemKind.h"

namespace game {

class equipPet;

// A pet's inventory card: the souls held of its type and the picture, untinted once owned.
class petData : public engine::Behaviour<petData> {
 public:
  petType _petType = petType::ground;
  engine::Handle<engine::GameObject> soulCount;  // text, optional
  engine::Handle<engine::GameObject> petImage;   // named "petg<k>" or "pets<k>"
  engine::Handle<equipPet> equip;                // optional equip button

  void Start() override { PetSet(); }
  void PetSet();
  // The pet kind of the picture, or -1.
  int Kind() const;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
