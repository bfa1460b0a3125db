/*
 * Fills a table of fontconfig's functions from the shared library at run time and hands it out
 * through one lazy loader that the whole process shares.
 */
#include "engine/render/FontconfigLibrary.h"

#include "engine/platform/LibraryBinding.h"

namespace engine {

namespace {

// A function added to FontconfigFunctions needs its line here too, or its pointer keeps the
// nullptr it starts with.
bool Bind(FontconfigFunctions& f, std::string& failure) {
  const LibraryFunction functions[] = {
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.Init, FcInit),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.PatternCreate, FcPatternCreate),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.PatternDestroy, FcPatternDestroy),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.PatternAddString, FcPatternAddString),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.PatternAddInteger, FcPatternAddInteger),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.PatternGetString, FcPatternGetString),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.PatternGetInteger, FcPatternGetInteger),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.ConfigSubstitute, FcConfigSubstitute),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.DefaultSubstitute, FcDefaultSubstitute),
      CASTLE_LIBRARY_FUNCTION(FONTCONFIG, f.FontMatch, FcFontMatch),
  };
  return BindLibrary("libfontconfig.so.1", functions, failure);
}

LazyLibrary<FontconfigFunctions>& Fontconfig() {
  // Built on the first call, even when several threads arrive together, so it does not depend on
  // the order in which other source files' globals are initialised.
  static LazyLibrary<FontconfigFunctions> fontconfig(Bind);
  return fontconfig;
}

}  // namespace

const FontconfigFunctions* LoadFontconfig(const char** why) {
  return Fontconfig().Load(why);
}

}  // namespace engine
