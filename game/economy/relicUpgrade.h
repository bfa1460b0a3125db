#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class LocalizedTextTwo;

// The button of one relic: shows its level and the rune price of the next, and buys it.
class relicUpgrade : public engine::Behaviour<relicUpgrade> {
 public:
  int upNumber = 0;  // the relic 0 to 5
  engine::Handle<engine::GameObject> costText;
  engine::Handle<engine::GameObject> levelText;
  engine::Handle<LocalizedTextTwo> valueLine;  // optional
  engine::Handle<engine::GameObject> sparkle;  // optional

  void Awake() override;
  void Start() override;
  void Press();
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
