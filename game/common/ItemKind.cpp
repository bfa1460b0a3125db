/*
 * Turns card picture names into kind numbers and gives the rest of the game guarded access to the
 * save lists those numbers index. KindFromName reports a bad name as -1, which ValueAt and OwnedAt
 * accept and read as zero and not owned, so a caller can pass its result straight on.
 */
#include "game/common/ItemKind.h"

#include <array>
#include <charconv>

#include "engine/platform/NumberChars.h"
#include "engine/ui/Image.h"
#include "game/common/Widgets.h"
#include "game/persistence/SaveData.h"

namespace game {

// The prefix is skipped by length and its letters are not compared. "soldier13" with prefix 7
// leaves "13" and gives 13; "soldier13b" stops before the end and gives -1, as does a number too
// large for int.
int KindFromName(std::string_view name, std::size_t prefix) {
  if (name.size() <= prefix) return -1;
  const char* first = name.data() + prefix;
  const char* last = name.data() + name.size();
  int kind = -1;
  const auto [end, error] = std::from_chars(first, last, kind);
  if (error != std::errc() || end != last || kind < 0) return -1;
  return kind;
}

std::string PictureName(const engine::Handle<engine::GameObject>& picture) {
  return picture ? picture->name() : std::string();
}

std::string FloatText(float value) {
  std::array<char, 32> text{};
  const auto result =
      engine::ToChars(text.data(), text.data() + text.size(), value, std::chars_format::general, 7);
  return std::string(text.data(), result.ptr);
}

int ValueAt(const std::vector<std::int32_t>& list, int kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < list.size()
             ? list[static_cast<std::size_t>(kind)]
             : 0;
}

bool OwnedAt(const std::vector<bool>& list, int kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < list.size() &&
         list[static_cast<std::size_t>(kind)];
}

// The result holds references into `data`: writes through it change the save, and it must not
// outlive it.
PetLists PetListsOf(SaveData& data, petType type) {
  if (type == petType::ground)
    return {data.petDown_Buy, data.petDown_Level, data.petDown_LevelCost, data.petDown_Merge};
  return {data.petUp_Buy, data.petUp_Level, data.petUp_LevelCost, data.petUp_Merge};
}

void TintOwned(engine::GameObject* picture) {
  if (!picture) return;
  if (auto* image = picture->GetComponent<engine::Image>()) image->color = engine::Color::White();
  widgets::SetSpriteColor(picture, engine::Color::White());
}

void ShowLevel(engine::GameObject* levelText, int level) {
  widgets::SetText(levelText, "Lv " + std::to_string(level));
}

}  // namespace game
