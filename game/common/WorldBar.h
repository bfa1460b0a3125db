#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// A bar drawn in the battlefield rather than on the interface (a monster's health): a value in
// [0, maxValue] shown by scaling the `fill` child along x. The fill's sprite has its pivot at its
// left edge, so it shrinks toward the left.
class WorldBar : public engine::Behaviour<WorldBar> {
 public:
  float maxValue = 1.0f;
  engine::Handle<engine::GameObject> fill;

  float value() const { return value_; }
  void SetValue(float v);
  void SetMaxValue(float max);
  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(fill); }

 private:
  void Show();
  float value_ = 1.0f;
};

}  // namespace game
