/*
 * Builds an upgrade's value line from its saved level times a fixed amount per level. Start goes
 * through LangChange, which waits for the language table, and LevelUp comes straight from a
 * purchase; both end in LevelUpDelay, which does the calculation and writes the text.
 */
#include "game/localization/LocalizedTextOne.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "game/common/Widgets.h"
#include "game/flow/LiveRecord.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

// Per upgrade: the value of one level, and whether it reads as a percent with one decimal.
struct UpgradeValue {
  float perLevel;
  bool percent;
};
// Indexed by upNumber, as is the record's `level`, so the rows must keep the order of the saved
// levels.
constexpr std::array<UpgradeValue, 7> kUpgrades = {{{10.0f, false},
                                                    {5.0f, false},
                                                    {100.0f, false},
                                                    {0.1f, true},
                                                    {0.2f, true},
                                                    {5.0f, false},
                                                    {0.1f, true}}};

}  // namespace

void LocalizedTextOne::Start() {
  StartRoutine("_LangChange", LangChange());
}

void LocalizedTextOne::LevelUp() {
  StartRoutine("LevelUpDelay", LevelUpDelay());
}

engine::Routine LocalizedTextOne::LangChange() {
  while (!LocalizationManager::InstanceReady())
    co_await engine::WaitFrame{};
  StartRoutine("LevelUpDelay", LevelUpDelay());
}

// The purchase stores the new level first; the short wait lets it land.
engine::Routine LocalizedTextOne::LevelUpDelay() {
  co_await engine::WaitSeconds{0.1f};
  const SaveData* record = LiveRecord(world());
  // The negative test comes before the casts, which would turn -1 into a huge index. When a check
  // fails, the text and `num` stay as they were.
  if (!record || upNumber < 0 || static_cast<std::size_t>(upNumber) >= kUpgrades.size() ||
      static_cast<std::size_t>(upNumber) >= record->level.size())
    co_return;
  const UpgradeValue& value = kUpgrades[static_cast<std::size_t>(upNumber)];
  num = static_cast<float>(record->level[static_cast<std::size_t>(upNumber)]) * value.perLevel;
  const std::string culture = Language(world());
  const std::string label = Localized(world(), key);
  // Level 12 of upgrade 3 gives 12 * 0.1 = 1.2, in English "+1.2 %" after the label; level 12 of
  // upgrade 0 gives a plain "120".
  widgets::SetText(&gameObject(),
                   value.percent ? label + " +" + engine::FormatNumber(num, "F1", culture) + " %"
                                 : label + " " + engine::FormatNumber(num, "F0", culture));
}

}  // namespace game
