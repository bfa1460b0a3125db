#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace game {

class playerSoldier;
class WorldBar;

// The soldier skill's cooldown: a fill of 1 just after a cast, 0 when ready. Each frame of a
// running day it drains and, once empty, releases the skill by itself as soon as the ranged
// target is within reach. It sits under its soldier, so only the equipped soldier's runs.
class soldierCool : public engine::Behaviour<soldierCool> {
 public:
  // Seconds; a cooldown of 0 counts as always ready (the reader refuses a negative one).
  float coolTime = 10.0f;
  float _cooltime = 10.0f;
  engine::Handle<playerSoldier> playerSol;
  // Where the fill is shown, when the scene gives one: an interface image or a bar in the field
  // (the bar shows how far the skill has come back, 1 - fill).
  engine::Handle<engine::Image> image;
  engine::Handle<WorldBar> bar;

  void RemapReferences(const engine::ReferenceMap& map) override;
  void Awake() override;
  void Update() override;

  float fillAmount() const { return fill_; }
  void SetFill(float fill);

 private:
  float fill_ = 1.0f;
};

}  // namespace game
