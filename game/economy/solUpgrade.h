#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

class soldierData;

// The level button of a soldier card: shows the level and the gold price of the next, and
// buys it when the soldier is owned.
class solUpgrade : public engine::Behaviour<solUpgrade> {
 public:
  engine::Handle<soldierData> upNumber;  // the soldier's card
  int solNum = -1;
  engine::Handle<engine::GameObject> costText;
  engine::Handle<engine::GameObject> levelText00;  // optional second level text
  engine::Handle<engine::GameObject> levelText;
  // Where the level-up effect shows: taken at each press, since a card that starts hidden has no
  // layout yet when it starts.
  engine::Vec2 pos;

  void Awake() override;
  void Start() override;
  void Press();
  // The merge button: five copies become one copy of the next soldier.
  void SolUpPlus();
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
