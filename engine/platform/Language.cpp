/*
 * Works out the device's language and gives it as an English name. SystemLanguage asks SDL first,
 * then the locale environment variables, and passes each tag to LanguageNameFromLocale, which
 * reduces it to a language code and looks that up. An unrecognised answer moves on to the next
 * source, and English is the last resort.
 */
#include "engine/platform/Language.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// Several codes may share a name, such as "he" and "iw". The array size must match the rows: a
// spare entry would have an empty code and match a locale without a language.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
  // Drops the encoding and modifier, so "pt_BR.UTF-8" becomes "pt_br" and lang becomes "pt".
  // Without a separator, npos keeps the whole string.
  const std::string lower = Lower(locale.substr(0, locale.find_first_of(".@")));
  const std::string lang = lower.substr(0, lower.find_first_of("-_"));
  if (lang == "zh") {
    // Traditional script, or a region that writes it, unless Simplified is named.
    const bool hans = lower.find("hans") != std::string::npos;
    // "zh_TW" is Traditional by its region; "zh-Hans-HK" also ends in a listed region but names
    // Hans, so it is Simplified, as is plain "zh".
    const bool hant = lower.find("hant") != std::string::npos || lower.ends_with("tw") ||
                      lower.ends_with("hk") || lower.ends_with("mo");
    return hant && !hans ? "ChineseTraditional" : "ChineseSimplified";
  }
  if (lang == "vi") return "Vietnamese";
  for (const auto& [code, name] : kLanguages) {
    if (code == lang) return std::string(name);
  }
  return "Unknown";
}

std::string SystemLanguage() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string name = "Unknown";
    if (locales[0].language) {
      std::string tag = locales[0].language;
      // The country is needed to tell the two Chinese scripts apart when the language is just
      // "zh".
      if (locales[0].country) tag += std::string("_") + locales[0].country;
      name = LanguageNameFromLocale(tag);
    }
    SDL_free(locales);
    if (name != "Unknown") return name;
  }
  // LC_ALL comes first because it overrides the other two by POSIX rules.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) {
      const std::string name = LanguageNameFromLocale(value);
      if (name != "Unknown") return name;
      if (std::string_view(value) == "C" || std::string_view(value) == "POSIX") return "English";
    }
  }
  return "English";
}

}  // namespace engine
