#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Culture.h"

namespace game {

struct SaveData;

// The rules of the ten-day login calendar that do not depend on its panel: when a new day has
// begun, where a claim anchors the next one, and what each slot pays. A new day starts at 09:00
// local time.
struct DailyCalendar {
  static constexpr int kSlots = 10;
  static constexpr int kNewDayHour = 9;

  struct Reward {
    int jewels = 0;
    int runes = 0;
  };
  // What slot 1 to 10 pays; nothing for any other number.
  static Reward RewardOf(int slot);

  // Whole days since the anchor `timeStr[0]`, cut toward zero, or none while nothing was ever
  // claimed. An anchor that no longer reads, or one beyond today's 09:00 (written under a clock
  // that ran ahead, or the clock was set back), is taken for a claim today at 09:00 and written
  // back so: nothing is paid for it, and the next slot opens by tomorrow morning at the latest.
  static std::optional<std::int64_t> ElapsedDays(SaveData& data, engine::LocalDateTime now);

  // The anchor a claim at `now` writes: today at 09:00, or the day after the previous anchor
  // when that is later (a clock set back must not open the next slot early).
  static engine::LocalDateTime NextAnchor(const std::string& previous, engine::LocalDateTime now);

  // The slot's label: the number first in Korean and Japanese, the word first otherwise.
  static std::string Label(const std::string& word, int slot, const std::string& langCode);
};

}  // namespace game
