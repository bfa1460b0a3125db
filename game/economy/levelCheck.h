#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Shows a soldier's level once, when created (the equip and detail pages).
class levelCheck : public engine::Behaviour<levelCheck> {
 public:
  engine::Handle<engine::GameObject> solImage;   // named "soldier<k>"
  engine::Handle<engine::GameObject> levelText;  // its own text when not set

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
