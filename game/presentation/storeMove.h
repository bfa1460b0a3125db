#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

// The store panel's two places on the screen: high, leaving the fight on the ground and the
// buttons under it in view, or low, leaving the wallet and the castle's health in view.
class storeMove : public engine::Behaviour<storeMove> {
 public:
  engine::Handle<engine::RectTransform> rect;

  void RemapReferences(const engine::ReferenceMap& map) override;

  void StoreTop();
  void StoreBottom();
  // Whether the panel is in its high place.
  bool AtTop() const;
};

}  // namespace game
