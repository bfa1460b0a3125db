#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number and date-time texts as the player's language writes them. Cultures are named by the
// language names of SystemLanguage(); any other name formats like "English".
//
// Number formats: "N0", "N3" (grouped thousands, that many decimals), "F0", "F1" (no grouping).
std::string FormatNumber(double value, std::string_view format, std::string_view culture);
// Reads a number written by FormatNumber in the same culture (grouping optional).
std::optional<double> ParseNumber(std::string_view text, std::string_view culture);

// A local calendar date and time, to the second, with no time zone.
struct LocalDateTime {
  std::int64_t seconds = 0;  // since 0001-01-01 00:00:00

  static std::optional<LocalDateTime> FromFields(int year, int month, int day, int hour = 0,
                                                 int minute = 0, int second = 0);
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((seconds / 3600) % 24); }
  int Minute() const { return static_cast<int>((seconds / 60) % 60); }
  int Second() const { return static_cast<int>(seconds % 60); }

  // The calendar's ends: 0001-01-01 00:00:00 and 9999-12-31 23:59:59.
  static LocalDateTime Earliest() { return {0}; }
  static LocalDateTime Latest();

  LocalDateTime Date() const { return {seconds - seconds % 86400}; }
  // Rounded to the second, and held at the calendar's ends rather than wrapping past them.
  LocalDateTime AddHours(double hours) const;
  LocalDateTime AddSeconds(double s) const;

  auto operator<=>(const LocalDateTime&) const = default;
};

// The difference of two date-times.
struct TimeSpan {
  std::int64_t totalSeconds = 0;
  // Whole days, truncated toward zero.
  std::int64_t Days() const { return totalSeconds / 86400; }
  double TotalDays() const { return static_cast<double>(totalSeconds) / 86400.0; }
  double TotalSeconds() const { return static_cast<double>(totalSeconds); }
};

inline TimeSpan operator-(LocalDateTime a, LocalDateTime b) {
  return {a.seconds - b.seconds};
}

// The culture's general date-time text ("12/23/2026 10:26:43 AM" in English).
std::string FormatDateTime(LocalDateTime t, std::string_view culture);
// Reads a text of FormatDateTime in that culture, or "YYYY-MM-DD HH:MM:SS".
std::optional<LocalDateTime> ParseDateTime(std::string_view text, std::string_view culture);

// Where "now" comes from: the system clock in the game, a settable one in tests and headless runs.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
  LocalDateTime Today() const { return Now().Date(); }
};

class SystemClock final : public WallClock {
 public:
  LocalDateTime Now() const override;
};

class ManualClock final : public WallClock {
 public:
  explicit ManualClock(LocalDateTime start = {}) : now_(start) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime t) {
    now_ = t;
    fraction_ = 0.0;
  }
  // Advances by seconds, keeping fractions so that many short frames add up. The clock stops at
  // the calendar's ends.
  void Advance(double seconds);
  // Whether an advance by `seconds` keeps the clock inside the calendar.
  bool CanAdvance(double seconds) const;

 private:
  LocalDateTime now_;
  double fraction_ = 0.0;
};

}  // namespace engine
