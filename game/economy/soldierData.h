#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class equipSoldier;

// A soldier's inventory card: the copies held, a bar that five copies fill (the price of a
// merge), and the picture, untinted once the soldier is owned.
class soldierData : public engine::Behaviour<soldierData> {
 public:
  engine::Handle<engine::GameObject> sCount;    // text, optional
  engine::Handle<engine::GameObject> solImage;  // named "soldier<k>"
  engine::Handle<engine::GameObject> Slider;    // optional
  engine::Handle<equipSoldier> equip;           // optional equip button

  void Start() override { SoldierSet(); }
  void SoldierSet();
  // The soldier kind of the picture, or -1.
  int Kind() const;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
