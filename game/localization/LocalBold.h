#pragma once

#include "engine/core/Component.h"

namespace game {

// Texts are set bold in the scene for the Korean face. On a device whose system language (not
// the chosen language) is any other, the text on this object is drawn in the normal style.
class LocalBold : public engine::Behaviour<LocalBold> {
 public:
  void Start() override;
};

}  // namespace game
