#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace game {

// Drifts a cloud to the right. Past the right edge of its parent's space (the scenery's, where
// x = ±5 lie outside the view) it comes back in from the left, so the sky never empties.
class wind : public engine::Behaviour<wind> {
 public:
  static constexpr float kDrift = 2.0f;  // world units per second

  engine::Handle<engine::Rigidbody2D> rb;

  void Awake() override;
  void FixedUpdate() override;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
