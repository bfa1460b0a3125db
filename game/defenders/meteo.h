#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// The soldier's meteor: it falls straight down at 10 units per second, whatever its tilt, and
// ends at its first monster or on the ground.
class meteo : public engine::Behaviour<meteo> {
 public:
  engine::Handle<engine::Rigidbody2D> rb;

  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(rb); }
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
