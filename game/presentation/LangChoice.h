#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// One language choice of the language panel: pressing the button on its object switches the
// game to `code`.
class LangChoice : public engine::Behaviour<LangChoice> {
 public:
  std::string code = "English";

  void Awake() override;
  void Press();
};

}  // namespace game
