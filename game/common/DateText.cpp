#include "game/common/DateText.h"

#include <cstdio>

namespace game {

namespace {

bool Has(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// The language whose own form an older text is written in. The forms tell themselves apart:
// English alone writes AM and PM, Korean alone its own day-half words, the Asian forms start with
// the year, and the only remaining form with the day first is the Spanish one.
std::string_view CultureOf(std::string_view text) {
  if (Has(text, "AM") || Has(text, "PM")) return "English";
  if (Has(text, "오전") || Has(text, "오후")) return "Korean";
  return "Spanish";
}

}  // namespace

std::string DateText::Write(engine::LocalDateTime t) {
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return out;
}

std::optional<engine::LocalDateTime> DateText::Read(std::string_view text) {
  if (text.empty() || text == "null") return std::nullopt;
  // A text that starts with a four-digit year reads the same in every culture.
  return engine::ParseDateTime(text, CultureOf(text));
}

}  // namespace game
