#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// Binds the button on its object to one operation of gpgManger ("AchievementUi",
// "LeaderBoardUi", "SaveCloud", "LoadCloud", "LogOut", "Login", "UseCloud", "KeepLocal").
class gpgCall : public engine::Behaviour<gpgCall> {
 public:
  std::string call;

  static bool Known(const std::string& name);
  // Binds the button now: a guarded button's real one stays hidden, so it never wakes.
  void Bind(engine::Button& button);
  void Press();
};

}  // namespace game
