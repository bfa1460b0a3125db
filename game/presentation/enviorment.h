#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace game {

// A background piece that scrolls left and comes back in on the right. The wrap works in the
// local space of the piece's parent, which the scene places so that x = -5 and x = 5 lie just
// outside the view: a piece never jumps in sight.
class enviorment : public engine::Behaviour<enviorment> {
 public:
  static constexpr float kLeftEdge = -5.0f;
  static constexpr float kRightEdge = 5.0f;

  engine::Handle<engine::Rigidbody2D> rb;
  float speed = 0.3f;  // world units per second

  void Awake() override;
  void FixedUpdate() override;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
