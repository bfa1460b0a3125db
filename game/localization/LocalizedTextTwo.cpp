/*
 * Builds a relic's bonus line from its saved level times a fixed amount per level. The first
 * display waits in LangChange for the language table, while RelicNumUp follows a purchase; both
 * lead to RelicNumUpDelay, which reads the record and writes the text.
 */
#include "game/localization/LocalizedTextTwo.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "game/common/Widgets.h"
#include "game/flow/LiveRecord.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

// Per relic: the bonus of one level, and whether it reads as a percent with one decimal.
struct RelicValue {
  float perLevel;
  bool percent;
};
// Indexed by upNumber in step with the record's `relicsLevel`; a row moved here would give a relic
// another one's bonus.
constexpr std::array<RelicValue, 6> kRelics = {
    {{2.0f, false}, {0.5f, true}, {1.0f, false}, {0.5f, true}, {0.5f, true}, {0.5f, true}}};

}  // namespace

void LocalizedTextTwo::Start() {
  StartRoutine("_LangChange", LangChange());
}

void LocalizedTextTwo::RelicNumUp() {
  StartRoutine("RelicNumUpDelay", RelicNumUpDelay());
}

engine::Routine LocalizedTextTwo::LangChange() {
  while (!LocalizationManager::InstanceReady())
    co_await engine::WaitFrame{};
  StartRoutine("RelicNumUpDelay", RelicNumUpDelay());
}

// The purchase stores the new level first; the short wait lets it land.
engine::Routine LocalizedTextTwo::RelicNumUpDelay() {
  co_await engine::WaitSeconds{0.1f};
  const SaveData* record = LiveRecord(world());
  // Both the table and the saved array must hold the index, since their sizes are independent.
  // Otherwise the old text stays.
  if (!record || upNumber < 0 || static_cast<std::size_t>(upNumber) >= kRelics.size() ||
      static_cast<std::size_t>(upNumber) >= record->relicsLevel.size())
    co_return;
  const RelicValue& value = kRelics[static_cast<std::size_t>(upNumber)];
  num =
      static_cast<float>(record->relicsLevel[static_cast<std::size_t>(upNumber)]) * value.perLevel;
  const std::string culture = Language(world());
  const std::string label = Localized(world(), key) + " +";
  // The plus sign is already in `label`, so both forms carry it: level 3 of relic 1 gives 3 * 0.5,
  // "+1.5 %" in English, and level 3 of relic 0 gives "+6".
  widgets::SetText(&gameObject(), value.percent
                                      ? label + engine::FormatNumber(num, "F1", culture) + " %"
                                      : label + engine::FormatNumber(num, "F0", culture));
}

}  // namespace game
