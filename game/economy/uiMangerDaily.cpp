/*
 * Decides whether the daily calendar's entry button and its marker show.
 */
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/economy/DailyCalendar.h"
#include "game/economy/uiManger.h"
#include "game/persistence/SaveData.h"

namespace game {

void uiManger::DailyObjCheck() {
  SaveData& data = record();
  if (data.DailyNum() >= DailyCalendar::kSlots) {
    // The calendar is done: its entry goes for good.
    for (auto& object : dailyObj)
      if (object) object->SetActive(false);
    return;
  }
  if (!dailyObj[1]) return;
  const auto days = DailyCalendar::ElapsedDays(data, world().platform().clock().Now());
  // No day count shows the marker, 0 hides it and 1 or more shows it; a negative count leaves it
  // as it was.
  if (!days) {
    dailyObj[1]->SetActive(true);
  } else if (*days >= 0) {
    dailyObj[1]->SetActive(*days > 0);
  }
}

}  // namespace game
