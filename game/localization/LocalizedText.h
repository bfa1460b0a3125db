#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A text that shows the localized value of a fixed key once the language table is ready; until
// then it keeps its scene text. A text hidden before the table was ready (a card's second label,
// hidden by its card as the scene starts) takes its value when it is next shown: hiding stops
// the wait.
class LocalizedText : public engine::Behaviour<LocalizedText> {
 public:
  std::string key;

  void OnEnable() override;

 private:
  engine::Routine LangChange();
  bool shown_ = false;  // the value has been written
};

}  // namespace game
