/*
 * Looks up a font file through fontconfig, which answers with its nearest font even when the
 * family is not installed. The answer is therefore accepted only if it carries the family asked
 * for; otherwise the caller gets nothing and can choose its own substitute.
 */
#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/render/FontLibraries.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontconfigLibrary.h"

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
  // SDL_ttf is loaded here too, so that the early lookup loads both beside the start.
  if (!LoadFontLibraries()) return std::nullopt;
  const FontconfigFunctions* found = LoadFontconfig();
  if (!found) return std::nullopt;
  const FontconfigFunctions& fc = *found;
  if (!fc.Init()) return std::nullopt;
  FcPattern* pattern = fc.PatternCreate();
  fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions have to be done before FontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fc.DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
  fc.PatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFile> out;
  bool sameFamily = false;
  FcChar8* name = nullptr;
  // A font can list several family names, such as localised ones, so one equal name among them is
  // enough.
  for (int i = 0; fc.PatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (SameName(reinterpret_cast<const char*>(name), family)) sameFamily = true;
  }
  FcChar8* file = nullptr;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  // `file` points into `match`, so it is used before `match` is destroyed below.
  if (sameFamily && fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    fc.PatternGetInteger(match, FC_INDEX, 0, &index);
    fc.PatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // The weight found is reported, not the one asked for: a bold request answered by a regular
    // face gives false, and FontLibrary then emboldens it.
    out = FontFile{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD};
  }
  fc.PatternDestroy(match);
  return out;
}

}  // namespace engine
