#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class soldierPannel;

// The grade of a drawn card shows in its frame and decorations: grade 1 lights the first two
// in blue, grade 2 the first, third and fourth in red.
void ShowGrade(engine::GameObject& card, const soldierPannel* panel, int grade,
               const std::array<engine::Handle<engine::GameObject>, 4>& gradeEffect);

// A soldier or accessory card of a draw's result: when shown, the drawn kind's picture and
// its grade (kinds 0 to 6, 7 to 13, 14 and above).
class solimageChange : public engine::Behaviour<solimageChange> {
 public:
  engine::Handle<game::soldierPannel> soldierPannel;
  engine::Handle<engine::GameObject> soldierimage;
  int myNum = 0;
  std::array<engine::Handle<engine::GameObject>, 4> gradeEffect;

  void OnEnable() override;
  static int Grade(int kind) { return kind < 7 ? 0 : kind < 14 ? 1 : 2; }
  void RemapReferences(const engine::ReferenceMap& map) override;
};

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
