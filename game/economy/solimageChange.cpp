#include "game/economy/solimageChange.h"

#include "engine/ui/Image.h"
#include "game/economy/ItemKind.h"
#include "game/economy/soldierPannel.h"
#include "game/presentation/Widgets.h"
#include "game/presentation/soundManger.h"

namespace game {

namespace {

constexpr int kGroundPictures = 12;

void SetPicture(engine::GameObject* object, const std::string& picture) {
  if (!object || picture.empty()) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->SetSprite(picture);
}

}  // namespace

void ShowGrade(engine::GameObject& card, const soldierPannel* panel, int grade,
               const std::array<engine::Handle<engine::GameObject>, 4>& gradeEffect) {
  if (panel) SetPicture(&card, panel->Frame(grade));
  const bool shown[3][4] = {
      {false, false, false, false}, {true, true, false, false}, {true, false, true, true}};
  for (std::size_t i = 0; i < gradeEffect.size(); ++i)
    if (gradeEffect[i]) gradeEffect[i]->SetActive(shown[grade][i]);
  if (gradeEffect[0] && grade > 0) {
    const engine::Color blue{0.0f, 130.0f / 255.0f, 1.0f, 1.0f};
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    if (auto* image = gradeEffect[0]->GetComponent<engine::Image>())
      image->color = grade == 1 ? blue : red;
    widgets::SetSpriteColor(gradeEffect[0].get(), grade == 1 ? blue : red);
  }
  if (soundManger::instance) soundManger::instance->StoreBoxOpen();
}

void solimageChange::OnEnable() {
  if (soldierPannel) SetPicture(soldierimage.get(), soldierPannel->Picture(myNum));
  ShowGrade(gameObject(), soldierPannel.get(), Grade(myNum), gradeEffect);
}

void solimageChange::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(soldierPannel);
  map.Remap(soldierimage);
  for (auto& effect : gradeEffect)
    map.Remap(effect);
}

void petimageChange::OnEnable() {
  const bool ground = typeNum == 0;
  if (petPannel)
    SetPicture(petImage.get(), petPannel->Picture(ground ? myNum : myNum + kGroundPictures));
  if (ground)
    EffectChange(5, 4);
  else
    EffectChange(3, 3);
}

int petimageChange::Grade(int num, int num1) const {
  if (myNum < num) return 0;
  if (num - 1 < myNum && myNum < num + num1) return 1;
  return 2;
}

void petimageChange::EffectChange(int num, int num1) {
  ShowGrade(gameObject(), petPannel.get(), Grade(num, num1), gradeEffect);
}

void petimageChange::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(petPannel);
  map.Remap(petImage);
  for (auto& effect : gradeEffect)
    map.Remap(effect);
}

}  // namespace game
