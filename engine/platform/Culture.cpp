/*
 * Converts numbers and calendar date-times to and from text by the conventions of a named culture,
 * and moves the clocks that supply the date-times. A LocalDateTime is one count of seconds from
 * 0001-01-01, and the day-number functions turn its whole days into year, month and day and back.
 * FromFields checks the fields before building that count, so ParseDateTime and SystemClock both
 * end in it. Formatting and parsing must agree on separators and field order for a text to read
 * back as the same value.
 */
#include "engine/platform/Culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/platform/NumberChars.h"

namespace engine {

namespace {

struct CultureInfo {
  char group;
  char decimal;
  enum class Order { kYmd, kDmy, kMdy } order;
  bool twelveHour;
};

// The order given here must match the field order that FormatDateTime prints for the same culture,
// or ParseDateTime would take days for months.
CultureInfo InfoOf(std::string_view culture) {
  using O = CultureInfo::Order;
  if (culture == "Spanish") return {'.', ',', O::kDmy, false};
  if (culture == "Korean") return {',', '.', O::kYmd, true};
  if (culture == "Japanese" || culture == "ChineseSimplified") return {',', '.', O::kYmd, false};
  return {',', '.', O::kMdy, true};
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day comes last and January and February belong to the
  // year before.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to round down: -1 gives
  // era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Five months from March on hold 153 days, which gives the days before each month: 31 for April,
  // 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, through the same March-based years and 400-year eras.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The era's last day, 146096, becomes 146096 -
  // 100 + 4 - 1 = 145999 and so stays in year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// This is -719162, the day number of 0001-01-01; adding it turns days of LocalDateTime into days
// since 1970.
const std::int64_t kEpochOffsetDays = DaysFromCivil(1, 1, 1);

// The division finds the right day only for seconds of zero or more, which FromFields and
// AddSeconds keep to.
Civil CivilOf(const LocalDateTime& t) {
  return CivilFromDays(t.seconds / 86400 + kEpochOffsetDays);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, std::string_view culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const CultureInfo info = InfoOf(culture);
  const bool grouped = !format.empty() && (format[0] == 'N' || format[0] == 'n');
  // "N" alone means two decimals; "F" alone or an empty format means none.
  int decimals = 0;
  if (format.size() > 1) {
    std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
  } else if (grouped) {
    decimals = 2;
  }
  // The largest double has 309 digits before the point, so up to 89 decimals fit with the point
  // and the terminator.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
  const std::string digits = buffer;
  const std::size_t point = digits.find('.');
  const std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);

  std::string out;
  // The sign is judged after rounding, so -0.004 with "N2" gives "0.00" and not "-0.00".
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) out += '-';
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Counts the digits still to come: "1234567" gets a separator before the digits at 1 and 4,
    // giving 1,234,567.
    if (grouped && i > 0 && (whole.size() - i) % 3 == 0) out += info.group;
    out += whole[i];
  }
  if (!fraction.empty()) {
    out += info.decimal;
    out += fraction;
  }
  return out;
}

std::optional<double> ParseNumber(std::string_view text, std::string_view culture) {
  const CultureInfo info = InfoOf(culture);
  std::string plain;
  for (char c : text) {
    // Group marks are dropped wherever they stand, not checked for position. In Spanish "1.234,5"
    // becomes "1234.5", but "1.5" becomes 15.
    if (c == info.group || c == ' ') continue;
    plain += c == info.decimal ? '.' : c;
  }
  if (plain.empty()) return std::nullopt;
  double value = 0.0;
  const char* first = plain.data() + (plain[0] == '+' ? 1 : 0);
  const auto [end, ec] = FromChars(first, plain.data() + plain.size(), value);
  // The whole text must be used up, and the NaN and Infinity texts of FormatNumber are not
  // accepted back.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<LocalDateTime> LocalDateTime::FromFields(int year, int month, int day, int hour,
                                                       int minute, int second) {
  // The month is tested before DaysInMonth uses it as an array index, so the order of these tests
  // matters.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
      kEpochOffsetDays;
  return LocalDateTime{days * 86400 + hour * 3600 + minute * 60 + second};
}

int LocalDateTime::Year() const {
  return CivilOf(*this).year;
}
int LocalDateTime::Month() const {
  return CivilOf(*this).month;
}
int LocalDateTime::Day() const {
  return CivilOf(*this).day;
}

LocalDateTime LocalDateTime::AddHours(double hours) const {
  return AddSeconds(hours * 3600.0);
}

LocalDateTime LocalDateTime::Latest() {
  static const LocalDateTime latest = FromFields(9999, 12, 31, 23, 59, 59).value();
  return latest;
}

LocalDateTime LocalDateTime::AddSeconds(double s) const {
  // NaN fails both comparisons below and would otherwise reach llround.
  if (std::isnan(s)) return *this;
  const std::int64_t earliest = Earliest().seconds;
  const std::int64_t latest = Latest().seconds;
  // Beyond the calendar's span the rounding below would overflow.
  if (s >= static_cast<double>(latest - earliest)) return Latest();
  if (s <= -static_cast<double>(latest - earliest)) return Earliest();
  // Halves round away from zero, and each call rounds by itself: adding 0.4 again and again never
  // moves the time, unlike ManualClock::Advance.
  return {std::clamp(seconds + static_cast<std::int64_t>(std::llround(s)), earliest, latest)};
}

std::string FormatDateTime(LocalDateTime t, std::string_view culture) {
  const Civil c = CivilOf(t);
  const int h = t.Hour();
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  char out[96];
  if (culture == "Korean") {
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %s %d:%02d:%02d", c.year, c.month, c.day,
                  h < 12 ? "오전" : "오후", h12, t.Minute(), t.Second());
  } else if (culture == "Japanese") {
    std::snprintf(out, sizeof out, "%04d/%02d/%02d %d:%02d:%02d", c.year, c.month, c.day, h,
                  t.Minute(), t.Second());
  } else if (culture == "ChineseSimplified") {
    std::snprintf(out, sizeof out, "%04d/%d/%d %d:%02d:%02d", c.year, c.month, c.day, h, t.Minute(),
                  t.Second());
  } else if (culture == "Spanish") {
    std::snprintf(out, sizeof out, "%02d/%02d/%04d %d:%02d:%02d", c.day, c.month, c.year, h,
                  t.Minute(), t.Second());
  } else {
    std::snprintf(out, sizeof out, "%d/%d/%04d %d:%02d:%02d %s", c.month, c.day, c.year, h12,
                  t.Minute(), t.Second(), h < 12 ? "AM" : "PM");
  }
  return out;
}

// Collects the runs of digits and ignores what separates them, apart from a before-noon or
// after-noon mark, then assigns the six numbers by position.
std::optional<LocalDateTime> ParseDateTime(std::string_view text, std::string_view culture) {
  const CultureInfo info = InfoOf(culture);
  std::vector<std::pair<int, std::size_t>> numbers;  // value, digit count
  int meridiem = 0;                                  // 1 before noon, 2 after
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= '0' && text[i] <= '9') {
      std::size_t j = i;
      int v = 0;
      // Stopping at six digits keeps v from overflowing; a longer run is refused just below.
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 6) {
        v = v * 10 + (text[j] - '0');
        ++j;
      }
      if (j < text.size() && text[j] >= '0' && text[j] <= '9') return std::nullopt;
      numbers.emplace_back(v, j - i);
      i = j;
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("AM") || rest.starts_with("am") || rest.starts_with("오전")) {
      meridiem = 1;
    } else if (rest.starts_with("PM") || rest.starts_with("pm") || rest.starts_with("오후")) {
      meridiem = 2;
    }
    // Moves by one byte even inside a Korean character, which is harmless because no byte of a
    // multibyte UTF-8 character is an ASCII digit.
    ++i;
  }
  if (numbers.size() != 6) return std::nullopt;
  int year = 0;
  int month = 0;
  int day = 0;
  // A four-digit first number is a year in any culture, which lets "2026-12-23 10:26:43" be read
  // in English too.
  if (numbers[0].second == 4 || info.order == CultureInfo::Order::kYmd) {
    year = numbers[0].first;
    month = numbers[1].first;
    day = numbers[2].first;
  } else if (info.order == CultureInfo::Order::kDmy) {
    day = numbers[0].first;
    month = numbers[1].first;
    year = numbers[2].first;
  } else {
    month = numbers[0].first;
    day = numbers[1].first;
    year = numbers[2].first;
  }
  int hour = numbers[3].first;
  if (meridiem != 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 before noon becomes 0, 12 after noon stays 12, and 1 after noon becomes 13. Without a
    // mark the hour is taken as 24-hour time.
    hour = hour % 12 + (meridiem == 2 ? 12 : 0);
  }
  return LocalDateTime::FromFields(year, month, day, hour, numbers[4].first, numbers[5].first);
}

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec can be 60 in a leap second, which FromFields would refuse, so it is held at 59. If the
  // fields are refused all the same, the result is the calendar's start.
  return LocalDateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))
      .value_or(LocalDateTime{});
}

void ManualClock::Advance(double seconds) {
  // CanAdvance is false for NaN too, and the branch below would then send the clock to its
  // earliest time.
  if (std::isnan(seconds)) return;
  if (!CanAdvance(seconds)) {
    now_ = seconds > 0 ? LocalDateTime::Latest() : LocalDateTime::Earliest();
    fraction_ = 0.0;
    return;
  }
  fraction_ += seconds;
  // Three advances of 0.4 reach 1.2, which moves the clock one second and keeps 0.2. Going back
  // 0.25 from a whole second floors to -1 and keeps 0.75, so the kept part does not turn negative.
  const double whole = std::floor(fraction_);
  fraction_ -= whole;
  now_.seconds += static_cast<std::int64_t>(whole);
}

bool ManualClock::CanAdvance(double seconds) const {
  if (!std::isfinite(seconds)) return false;
  const double target = static_cast<double>(now_.seconds) + fraction_ + seconds;
  // The extra second lets the clock hold a fraction within the calendar's last second.
  return target >= static_cast<double>(LocalDateTime::Earliest().seconds) &&
         target < static_cast<double>(LocalDateTime::Latest().seconds) + 1.0;
}

}  // namespace engine
