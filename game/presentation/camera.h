#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

// Shakes the view when the knight's second skill lands, 0.3 s after its button.
class camera : public engine::Behaviour<camera> {
 public:
  engine::Handle<engine::Animator> anim;

  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void SkillClick(const std::string& skillName);

 private:
  engine::Routine CameraShake();
};

}  // namespace game
