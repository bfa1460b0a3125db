#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

class acceData;
class acceDamage;

// The level button of an accessory card, paid with its pieces, with a preview of its stat now
// and at the next level. Every accessory panel refreshes when the equipped accessory changes;
// the game controller computes the equipped one's bonus itself.
class acceUpgrade : public engine::Behaviour<acceUpgrade> {
 public:
  engine::Handle<game::acceDamage> acceDamage;  // the accessory's stat
  engine::Handle<acceData> upNumber;            // the accessory's card
  int acceNum = -1;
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
  void OnDestroy() override;
  void Press();
  void EffectNum();
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  bool started_ = false;
};

}  // namespace game
