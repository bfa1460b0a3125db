#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

// The store panel's two places on the screen: high, clear of the battle's lower half, or low.
class storeMove : public engine::Behaviour<storeMove> {
 public:
  engine::Handle<engine::RectTransform> rect;

  void RemapReferences(const engine::ReferenceMap& map) override;

  void StoreTop();
  void StoreBottom();
};

}  // namespace game
