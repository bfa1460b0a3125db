#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class soldierPannel;

// Shows `picture` on a result card's image; an empty name leaves it as it is.
void SetResultPicture(engine::GameObject* object, const std::string& picture);

// The grade of a drawn card shows in its frame and decorations: grade 1 lights the first two
// in blue, grade 2 the first, third and fourth in red.
void ShowGrade(engine::GameObject& card, const soldierPannel* panel, int grade,
               const std::array<engine::Handle<engine::GameObject>, 4>& gradeEffect);

// Writes a result card's "Name" child (the language's text of `nameKey`) and its "Tier" child
// (the grade's word), both in the grade's colour, so a legendary card reads as one at a glance.
void ShowCardTexts(engine::GameObject& card, const std::string& nameKey, int grade);

// The white flash a card turns over with: its "Flash" child fades out in a quarter second.
engine::Routine FlashCard(engine::GameObject& card);

// A soldier or accessory card of a draw's result: when shown, the drawn kind's picture and
// its grade (kinds 0 to 6, 7 to 13, 14 and above).
class solimageChange : public engine::Behaviour<solimageChange> {
 public:
  engine::Handle<game::soldierPannel> soldierPannel;
  engine::Handle<engine::GameObject> soldierimage;
  int myNum = 0;
  std::string nameKey;  // the language key of the kind's name without its number
  std::array<engine::Handle<engine::GameObject>, 4> gradeEffect;

  void OnEnable() override;
  static int Grade(int kind) { return kind < 7 ? 0 : kind < 14 ? 1 : 2; }
  void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace game
