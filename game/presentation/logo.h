#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The logo that covers the screen for 1.5 s after every scene load. Its object takes the taps
// that land on it, so the first day cannot begin unseen beneath it.
class logo : public engine::Behaviour<logo> {
 public:
  static constexpr float kShown = 1.5f;

  void Start() override;

 private:
  engine::Routine LogoDel();
};

}  // namespace game
