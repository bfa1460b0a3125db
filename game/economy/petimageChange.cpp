/*
 * Dresses a pet's result card each time it is shown: picture, grade frame and effects, texts, then
 * the flash. The drawing itself is shared with the soldier cards through solimageChange's free
 * functions.
 */
#include "game/economy/petimageChange.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/economy/soldierPannel.h"
#include "game/economy/solimageChange.h"

namespace game {

namespace {

// The sky pets' pictures follow the twelve ground pets' in the panel's list.
constexpr int kGroundPictures = 12;

}  // namespace

void petimageChange::OnEnable() {
  const bool ground = typeNum == 0;
  // Sky pet 2 uses picture 14.
  if (petPannel)
    SetResultPicture(petImage.get(), petPannel->Picture(ground ? myNum : myNum + kGroundPictures));
  // Ground pets 0 to 4 are grade 0, 5 to 8 grade 1 and 9 up grade 2; for sky pets the ranges are 0
  // to 2, 3 to 5 and 6 up.
  if (ground)
    EffectChange(5, 4);
  else
    EffectChange(3, 3);
  StartRoutine("FlashCard", FlashCard(gameObject()));
}

int petimageChange::Grade(int num, int num1) const {
  if (myNum < num) return 0;
  if (num - 1 < myNum && myNum < num + num1) return 1;
  return 2;
}

void petimageChange::EffectChange(int num, int num1) {
  ShowGrade(gameObject(), petPannel.get(), Grade(num, num1), gradeEffect);
  const std::string name = typeNum == 0 ? "petgroundname" : "petskyname";
  ShowCardTexts(gameObject(), name + std::to_string(myNum), Grade(num, num1));
}

void petimageChange::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(petPannel);
  map.Remap(petImage);
  for (auto& effect : gradeEffect)
    map.Remap(effect);
}

}  // namespace game
