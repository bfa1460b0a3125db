#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

class petData;

// The level button of a pet card, paid with the pet's souls, with a preview of its stat now and
// at the next level. Its `basicDamage` and `upDamage` are the pet's stats, which the game
// controller reads for the equipped pets (PetStrengthOf).
class petUpgrade : public engine::Behaviour<petUpgrade> {
 public:
  float basicDamage = 0.0f;
  float upDamage = 0.1f;
  engine::Handle<petData> upNumber;  // the pet's card
  int petNum = -1;
  engine::Handle<engine::GameObject> costText;
  engine::Handle<engine::GameObject> levelText00;  // optional second level text
  engine::Handle<engine::GameObject> beforeText;
  engine::Handle<engine::GameObject> afterText;
  engine::Handle<engine::GameObject> levelText;
  // Where the level-up effect shows: taken at each press, since a card that starts hidden has no
  // layout yet when it starts.
  engine::Vec2 pos;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Press();
  void EffectNum();
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  bool started_ = false;
};

}  // namespace game
