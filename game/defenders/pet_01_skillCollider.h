#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// A dragon's spray. Each time it is shown its collider flickers: hidden and shown seven times
// in 0.15 s steps, so that monsters staying inside meet it afresh every 0.3 s, then it stays.
class pet_01_skillCollider : public engine::Behaviour<pet_01_skillCollider> {
 public:
  static constexpr int kShowings = 7;
  static constexpr float kWindow = 0.15f;  // seconds

  engine::Handle<engine::GameObject> capsule;

  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(capsule); }
  void OnEnable() override;

 private:
  engine::Routine ColliderOnOff();
};

}  // namespace game
