#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A text that shows the localized value of a fixed key once the language table is ready; until
// then it keeps its scene text.
class LocalizedText : public engine::Behaviour<LocalizedText> {
 public:
  std::string key;

  void Start() override;

 private:
  engine::Routine LangChange();
};

}  // namespace game
