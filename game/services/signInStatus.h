#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The services panel's line under its title: says whether the player is being signed in, is
// signed in, or the last sign-in failed, so a press of Sign In always shows what it did.
class signInStatus : public engine::Behaviour<signInStatus> {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  std::string shown_;  // the state on the line, so the text is written only when it changes
};

}  // namespace game
