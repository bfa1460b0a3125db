#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/common/ItemKind.h"

namespace game {

// Shows a pet's level once, when created.
class petLevelCheck : public engine::Behaviour<petLevelCheck> {
 public:
  engine::Handle<engine::GameObject> petImage;   // named "petg<k>" or "pets<k>"
  engine::Handle<engine::GameObject> levelText;  // its own text when not set
  petType _petType = petType::ground;

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
