#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class player;

// The on-screen attack control (Canvas/AttackButton): a press swings the knight's sword, and
// holding it down keeps him swinging, one whole swing after another. A press while a swing is
// playing does nothing, so tapping fast never cuts a swing short or swings faster than he can.
class attackButton : public engine::Behaviour<attackButton> {
 public:
  engine::Handle<player> knight;

  void RemapReferences(const engine::ReferenceMap& map) override;
  void Start() override;
  void Update() override;

  void Press();

 private:
  bool Swinging() const;

  engine::Handle<engine::Button> button_;
};

}  // namespace game
