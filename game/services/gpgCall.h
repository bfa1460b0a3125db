#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Binds the button on its object to one operation of gpgManger ("AchievementUi",
// "LeaderBoardUi", "SaveCloud", "LoadCloud", "LogOut", "Login", "UseCloud", "KeepLocal").
class gpgCall : public engine::Behaviour<gpgCall> {
 public:
  std::string call;

  static bool Known(const std::string& name);
  void Awake() override;
  void Press();
};

}  // namespace game
