#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { kVertical, kHorizontal };

// A box of `size` whose two ends along `direction` are rounded into half circles: a vertical
// capsule of size (w, h) is a w-wide column with radius w / 2 at both ends. When the length is
// no more than the width it is a circle.
class CapsuleCollider2D final : public Behaviour<CapsuleCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

  void AppendShapes(ColliderShapes& out) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::kVertical;
};

}  // namespace engine
