#include "game/economy/solimageChange.h"

#include "engine/ui/Image.h"
#include "game/common/ItemKind.h"
#include "game/common/Widgets.h"
#include "game/economy/soldierPannel.h"
#include "game/flow/soundManger.h"

namespace game {

void SetResultPicture(engine::GameObject* object, const std::string& picture) {
  if (!object || picture.empty()) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->SetSprite(picture);
}

void ShowGrade(engine::GameObject& card, const soldierPannel* panel, int grade,
               const std::array<engine::Handle<engine::GameObject>, 4>& gradeEffect) {
  if (panel) SetResultPicture(&card, panel->Frame(grade));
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
  if (soldierPannel) SetResultPicture(soldierimage.get(), soldierPannel->Picture(myNum));
  ShowGrade(gameObject(), soldierPannel.get(), Grade(myNum), gradeEffect);
}

void solimageChange::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(soldierPannel);
  map.Remap(soldierimage);
  for (auto& effect : gradeEffect)
    map.Remap(effect);
}

}  // namespace game
