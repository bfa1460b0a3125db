#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Shows an accessory's level once, when created.
class acceLevelCheck : public engine::Behaviour<acceLevelCheck> {
 public:
  engine::Handle<engine::GameObject> acceImage;  // named "acce<k>"
  engine::Handle<engine::GameObject> levelText;  // its own text when not set

  void Awake() override;
  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
