/*
 * Keeps a body moving left at a constant speed and wraps its position at the left edge.
 */
#include "game/presentation/enviorment.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void enviorment::Awake() {
  if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void enviorment::FixedUpdate() {
  if (rb) {
    const engine::Vec2 v = rb->velocity();
    // Set anew each fixed step for x alone, so any vertical velocity is kept.
    rb->SetVelocity({-speed, v.y});
  }
  const engine::Vec2 p = transform().LocalPosition();
  // A piece found at -5.02 is placed at exactly 5, its height unchanged.
  if (p.x < kLeftEdge) transform().SetLocalPosition({kRightEdge, p.y});
}

void enviorment::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(rb);
}

}  // namespace game
