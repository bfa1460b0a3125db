#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class soldierPannel;

// A pet card of a draw's result: the picture of a ground pet or of a sky pet (after the
// twelve ground pictures), and its grade.
class petimageChange : public engine::Behaviour<petimageChange> {
 public:
  engine::Handle<game::soldierPannel> petPannel;
  engine::Handle<engine::GameObject> petImage;
  int myNum = 0;
  int typeNum = 0;  // 0 ground, 1 sky
  std::array<engine::Handle<engine::GameObject>, 4> gradeEffect;

  void OnEnable() override;
  // Grade 0 below `num`, 1 up to `num` + `num1` - 1, 2 above.
  void EffectChange(int num, int num1);
  int Grade(int num, int num1) const;
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
