/*
 * Fills the table of SDL_ttf function pointers from the shared library and keeps it in one holder
 * for the whole process. LoadFontLibraries goes through that holder, which is given BindAll as the
 * function that does the binding.
 */
#include "engine/render/FontLibraries.h"

#include "engine/platform/LibraryBinding.h"

namespace engine {

namespace {

bool BindTtf(TtfFunctions& t, std::string& failure) {
  // Each row pairs a member of TtfFunctions with the library's function. A member added there
  // needs a row here too, or its pointer stays null.
  const LibraryFunction functions[] = {
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.Init, TTF_Init),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.Quit, TTF_Quit),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.OpenFontIndex, TTF_OpenFontIndex),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.CloseFont, TTF_CloseFont),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.SetFontStyle, TTF_SetFontStyle),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.SetFontHinting, TTF_SetFontHinting),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.SetFontOutline, TTF_SetFontOutline),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.FontAscent, TTF_FontAscent),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.FontHeight, TTF_FontHeight),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.FontLineSkip, TTF_FontLineSkip),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.GlyphMetrics32, TTF_GlyphMetrics32),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.SizeUTF8, TTF_SizeUTF8),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.RenderGlyph32_Blended, TTF_RenderGlyph32_Blended),
      CASTLE_LIBRARY_FUNCTION(SDL2_TTF, t.GetFontKerningSizeGlyphs32,
                              TTF_GetFontKerningSizeGlyphs32),
  };
  return BindLibrary("libSDL2_ttf-2.0.so.0", functions, failure);
}

bool BindAll(FontLibraries& libraries, std::string& failure) {
  return BindTtf(libraries.ttf, failure);
}

LazyLibrary<FontLibraries>& Fonts() {
  // A local static is constructed once even when two threads arrive together, which matters
  // because the early lookup can run beside the game's own thread.
  static LazyLibrary<FontLibraries> fonts(BindAll);
  return fonts;
}

}  // namespace

const FontLibraries* LoadFontLibraries(const char** why) {
  return Fonts().Load(why);
}

}  // namespace engine
