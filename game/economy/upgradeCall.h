#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class LocalizedTextOne;

// The button of one gold upgrade on the upgrade screen: shows the level and the price of the
// next level, and buys it when pressed.
class upgradeCall : public engine::Behaviour<upgradeCall> {
 public:
  int upNumber = 0;  // the upgrade kind 0 to 6
  engine::Handle<engine::GameObject> costText;
  engine::Handle<engine::GameObject> levelText;
  // The card's value line, refreshed after a purchase; optional.
  engine::Handle<LocalizedTextOne> valueLine;
  // Shown briefly after each level bought; optional.
  engine::Handle<engine::GameObject> sparkle;

  void Awake() override;
  void Start() override;
  void Press();
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
