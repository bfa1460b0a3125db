#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// Stands in front of a button that needs a signed-in player: the visible button's press
// reaches `realButton` only when the player is signed in.
class gameCenterCheck : public engine::Behaviour<gameCenterCheck> {
 public:
  engine::Handle<engine::Button> realButton;

  void Awake() override;
  void LoginCheck();
};

}  // namespace game
