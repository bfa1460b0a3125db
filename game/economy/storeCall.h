#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class soldierPannel;
class solUpgrade;

// Binds a store button to a draw, a detail page or a merge: "SoldierRandom1" and the other
// draws with the button's jewel price, "SolPetPannleOff", "SoldierBackOnOff" and its twins with
// the page's name, "SolUpPlus" on a soldier card. A buy-again button names its result panel,
// whose reveal then runs again.
class storeCall : public engine::Behaviour<storeCall> {
 public:
  std::string call;
  int cost = 0;
  std::string target;                           // the detail page to open
  engine::Handle<game::soldierPannel> pannel;   // buy-again: the reveal to restart
  engine::Handle<solUpgrade> card;              // the soldier card to merge
  engine::Handle<engine::GameObject> costText;  // shows the price, optional

  // The operation names a scene may use.
  static bool Known(const std::string& call);

  void Awake() override;
  void Start() override;
  void Press();
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
