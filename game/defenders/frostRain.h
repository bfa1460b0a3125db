#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// One ice shard of the frost rain: it falls at 5 units per second along its own down direction
// and ends at its first monster, whoever's target that is, or on the ground.
class frostRain : public engine::Behaviour<frostRain> {
 public:
  engine::Handle<engine::Rigidbody2D> rb;

  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(rb); }
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
