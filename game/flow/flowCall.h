#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Binds the button on its object to one operation of the game controller: "DuenGonStart" (with
// `num`: 0 the gold dungeon, any other the rune dungeon), "DuenGonOff", "CloverCheck" or
// "AdsBannerOff".
class flowCall : public engine::Behaviour<flowCall> {
 public:
  std::string call;
  int num = 0;

  static bool Known(const std::string& call);

  void Awake() override;
  void Press();
};

}  // namespace game
