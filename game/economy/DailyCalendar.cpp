/*
 * Holds the slot rewards and the day arithmetic of the login calendar, built around an anchor date
 * kept as text in timeStr[0]. ElapsedDays reads that anchor and may rewrite it in the save data,
 * while NextAnchor only computes a date and leaves storing it to the caller.
 */
#include "game/economy/DailyCalendar.h"

#include <algorithm>

#include "game/common/DateText.h"
#include "game/localization/Texts.h"
#include "game/persistence/SaveData.h"

namespace game {

namespace {

// Before 09:00 this moment is still ahead: at 08:00 it gives 09:00 of the same day.
engine::LocalDateTime Morning(engine::LocalDateTime now) {
  return now.Date().AddHours(DailyCalendar::kNewDayHour);
}

}  // namespace

DailyCalendar::Reward DailyCalendar::RewardOf(int slot) {
  switch (slot) {
    case 1:
      return {2000, 0};
    case 2:
      return {0, 200};
    case 3:
      return {2000, 0};
    case 4:
      return {0, 400};
    case 5:
      return {4000, 0};
    case 6:
      return {2000, 0};
    case 7:
      return {0, 200};
    case 8:
      return {2000, 0};
    case 9:
      return {0, 1000};
    case 10:
      return {10000, 0};
    default:
      return {};
  }
}

std::optional<std::int64_t> DailyCalendar::ElapsedDays(SaveData& data, engine::LocalDateTime now) {
  // A record without entries gets one here, so that index 0 exists and reads as never claimed.
  if (data.timeStr.empty()) data.timeStr.push_back("null");
  std::string& anchor = data.timeStr[0];
  if (anchor == "null") return std::nullopt;
  auto stored = DateText::Read(anchor);
  // An anchor beyond this morning was written under a clock that ran ahead: it counts as a claim
  // this morning, so the next slot opens tomorrow instead of never.
  if (!stored || Morning(now) < *stored) {
    stored = Morning(now);
    anchor = DateText::Write(*stored);
  }
  // An anchor repaired at 08:00 lies one hour ahead of now; the cut toward zero makes that 0 days,
  // not -1.
  return (now - *stored).Days();
}

engine::LocalDateTime DailyCalendar::NextAnchor(const std::string& previous,
                                                engine::LocalDateTime now) {
  const engine::LocalDateTime morning = Morning(now);
  const auto old = DateText::Read(previous);
  if (!old) return morning;
  // With an anchor on the 5th, a claim on the 7th gives the 7th, but one made with the clock back
  // on the 4th gives the 6th.
  return std::max(morning, old->AddHours(24.0));
}

std::string DailyCalendar::Label(const std::string& word, int slot, const std::string& langCode) {
  return DayLabel(word, slot, langCode);
}

}  // namespace game
