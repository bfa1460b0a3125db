/*
 * Draws the result cards of a draw, with free functions shared by the soldier and pet cards.
 * OnEnable takes the picture and frame from the panel, applies the grade's effects and texts, and
 * starts the flash, so showing a card is what refreshes it.
 */
#include "game/economy/solimageChange.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/common/ItemKind.h"
#include "game/common/Widgets.h"
#include "game/economy/soldierPannel.h"
#include "game/flow/soundManger.h"
#include "game/localization/Texts.h"

namespace game {

void SetResultPicture(engine::GameObject* object, const std::string& picture) {
  // An empty name, which the panel returns for an index outside its list, keeps the present
  // picture.
  if (!object || picture.empty()) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->SetSprite(picture);
}

void ShowGrade(engine::GameObject& card, const soldierPannel* panel, int grade,
               const std::array<engine::Handle<engine::GameObject>, 4>& gradeEffect) {
  if (panel) SetResultPicture(&card, panel->Frame(grade));
  // One row per grade, one column per effect; grade must be 0, 1 or 2. Grade 2 lights effects 0, 2
  // and 3.
  const bool shown[3][4] = {
      {false, false, false, false}, {true, true, false, false}, {true, false, true, true}};
  for (std::size_t i = 0; i < gradeEffect.size(); ++i)
    if (gradeEffect[i]) gradeEffect[i]->SetActive(shown[grade][i]);
  // Effect 0 serves both higher grades and is told apart by colour; at grade 0 it is hidden and
  // needs none.
  if (gradeEffect[0] && grade > 0) {
    const engine::Color blue{0.0f, 130.0f / 255.0f, 1.0f, 1.0f};
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    if (auto* image = gradeEffect[0]->GetComponent<engine::Image>())
      image->color = grade == 1 ? blue : red;
    widgets::SetSpriteColor(gradeEffect[0].get(), grade == 1 ? blue : red);
  }
  // Played once per card, so a row of cards sounds one by one as it is revealed.
  if (soundManger::instance) soundManger::instance->StoreBoxOpen();
}

engine::Routine FlashCard(engine::GameObject& card) {
  constexpr double kFlashSeconds = 0.25;
  engine::GameObject* object = card.Find("Flash");
  auto* flash = object ? object->GetComponent<engine::Image>() : nullptr;
  if (!flash) co_return;
  const double start = card.world().time().Now();
  for (;;) {
    // Measured from the clock, not counted in frames: 0.1 seconds in, the alpha is 1 - 0.1 / 0.25
    // = 0.6.
    const double left = 1.0 - (card.world().time().Now() - start) / kFlashSeconds;
    flash->color.a = static_cast<float>(std::clamp(left, 0.0, 1.0));
    // Checked after the alpha is written, so the flash ends fully transparent.
    if (left <= 0.0) co_return;
    co_await engine::WaitFrame{};
  }
}

void ShowCardTexts(engine::GameObject& card, const std::string& nameKey, int grade) {
  static const char* const kTierKeys[] = {"gradecommon", "graderare", "gradetop"};
  const engine::Color colours[] = {
      {0.35f, 0.24f, 0.14f, 1.0f}, {0.0f, 0.3f, 0.7f, 1.0f}, {0.6f, 0.0f, 0.05f, 1.0f}};
  const auto tier = static_cast<std::size_t>(std::clamp(grade, 0, 2));
  // An empty key leaves the name as it is, while the tier word is still set.
  if (engine::GameObject* name = card.Find("Name"); name && !nameKey.empty()) {
    widgets::SetText(name, Localized(card.world(), nameKey));
    widgets::SetTextColor(name, colours[tier]);
  }
  if (engine::GameObject* word = card.Find("Tier")) {
    widgets::SetText(word, Localized(card.world(), kTierKeys[tier]));
    widgets::SetTextColor(word, colours[tier]);
  }
}

void solimageChange::OnEnable() {
  if (soldierPannel) SetResultPicture(soldierimage.get(), soldierPannel->Picture(myNum));
  ShowGrade(gameObject(), soldierPannel.get(), Grade(myNum), gradeEffect);
  // Without a nameKey neither the name nor the tier text is touched.
  if (!nameKey.empty()) ShowCardTexts(gameObject(), nameKey + std::to_string(myNum), Grade(myNum));
  StartRoutine("FlashCard", FlashCard(gameObject()));
}

void solimageChange::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(soldierPannel);
  map.Remap(soldierimage);
  for (auto& effect : gradeEffect)
    map.Remap(effect);
}

}  // namespace game
