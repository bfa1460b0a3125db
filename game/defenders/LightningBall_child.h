#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// The chain lightning a struck monster sends on: it drifts one unit per second along its own
// right direction; the monsters it overlaps take contact damage from its tag.
class LightningBall_child : public engine::Behaviour<LightningBall_child> {
 public:
  engine::Handle<engine::Rigidbody2D> rb;

  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(rb); }
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
