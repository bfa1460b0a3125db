#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

namespace game {

// Switches a lightning's collider off where the lightning reaches the gate, so that it never
// reaches past it. It sits on a carrier of its own, on a layer that meets the castle.
class lightningOff : public engine::Behaviour<lightningOff> {
 public:
  engine::Handle<engine::Collider2D> colOff;

  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(colOff); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
