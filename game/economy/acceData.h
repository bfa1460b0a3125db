#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class equipAcce;

// An accessory's inventory card: the pieces held and the picture, untinted once owned.
class acceData : public engine::Behaviour<acceData> {
 public:
  engine::Handle<engine::GameObject> pieceCount;  // text, optional
  engine::Handle<engine::GameObject> acceimage;   // named "acce<k>"
  engine::Handle<equipAcce> equip;                // optional equip button

  void Start() override { AcceSet(); }
  void AcceSet();
  // The accessory kind of the picture, or -1.
  int Kind() const;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
