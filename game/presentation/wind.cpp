/*
 * Gives the cloud the same velocity at every physics step and wraps it round at the scenery's
 * edge.
 */
#include "game/presentation/wind.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/enviorment.h"

namespace game {

void wind::Awake() {
  if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void wind::FixedUpdate() {
  if (rb) rb->SetVelocity({kDrift, 0.0f});
  const engine::Vec2 p = transform().LocalPosition();
  // The limit is compared in local space, so the wrap follows the parent; the height is kept.
  if (p.x > enviorment::kRightEdge) transform().SetLocalPosition({enviorment::kLeftEdge, p.y});
}

void wind::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(rb);
}

}  // namespace game
