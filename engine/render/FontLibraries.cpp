/*
 * Opens fontconfig and SDL_ttf at run time and fills tables of their function pointers. The first
 * call to LoadFontLibraries does the work and its outcome, good or bad, is kept for the rest of
 * the process, so later calls only read it.
 */
#include "engine/render/FontLibraries.h"

#include <string>

#include "engine/platform/LibrarySymbol.h"

namespace engine {

namespace {

constexpr const char* kTtfName = "libSDL2_ttf-2.0.so.0";
constexpr const char* kFontconfigName = "libfontconfig.so.1";

// The chain stops at the first missing function, so the dlerror text that OpenLibrary reads next
// is about that one. The table may then be half filled and must not be used.
bool BindTtf(void* h, TtfFunctions& t) {
  return BindSymbol(h, "TTF_Init", t.Init) && BindSymbol(h, "TTF_Quit", t.Quit) &&
         BindSymbol(h, "TTF_OpenFontIndex", t.OpenFontIndex) &&
         BindSymbol(h, "TTF_CloseFont", t.CloseFont) &&
         BindSymbol(h, "TTF_SetFontStyle", t.SetFontStyle) &&
         BindSymbol(h, "TTF_SetFontHinting", t.SetFontHinting) &&
         BindSymbol(h, "TTF_SetFontOutline", t.SetFontOutline) &&
         BindSymbol(h, "TTF_FontAscent", t.FontAscent) &&
         BindSymbol(h, "TTF_FontHeight", t.FontHeight) &&
         BindSymbol(h, "TTF_FontLineSkip", t.FontLineSkip) &&
         BindSymbol(h, "TTF_GlyphMetrics32", t.GlyphMetrics32) &&
         BindSymbol(h, "TTF_SizeUTF8", t.SizeUTF8) &&
         BindSymbol(h, "TTF_RenderGlyph32_Blended", t.RenderGlyph32_Blended) &&
         BindSymbol(h, "TTF_GetFontKerningSizeGlyphs32", t.GetFontKerningSizeGlyphs32);
}

bool BindFontconfig(void* h, FontconfigFunctions& f) {
  return BindSymbol(h, "FcInit", f.Init) && BindSymbol(h, "FcPatternCreate", f.PatternCreate) &&
         BindSymbol(h, "FcPatternDestroy", f.PatternDestroy) &&
         BindSymbol(h, "FcPatternAddString", f.PatternAddString) &&
         BindSymbol(h, "FcPatternAddInteger", f.PatternAddInteger) &&
         BindSymbol(h, "FcPatternGetString", f.PatternGetString) &&
         BindSymbol(h, "FcPatternGetInteger", f.PatternGetInteger) &&
         BindSymbol(h, "FcConfigSubstitute", f.ConfigSubstitute) &&
         BindSymbol(h, "FcDefaultSubstitute", f.DefaultSubstitute) &&
         BindSymbol(h, "FcFontMatch", f.FontMatch);
}

struct Loaded {
  FontLibraries libraries;
  bool ok = false;
  std::string failure;  // why they did not load
};

// A function's static is made once, and a thread that asks meanwhile waits for it.
const Loaded& Load() {
  // A failure is kept like a success: later calls return the same reason and do not try again.
  static const Loaded loaded = [] {
    Loaded l;
    // fontconfig goes first; if it fails, SDL_ttf is not opened and the failure text stays
    // fontconfig's.
    l.ok = OpenLibrary(
               kFontconfigName, [&](void* h) { return BindFontconfig(h, l.libraries.fc); },
               l.failure) &&
           OpenLibrary(
               kTtfName, [&](void* h) { return BindTtf(h, l.libraries.ttf); }, l.failure);
    return l;
  }();
  return loaded;
}

}  // namespace

const FontLibraries* LoadFontLibraries(const char** why) {
  const Loaded& loaded = Load();
  // The text belongs to the static result, so the pointer stays valid after the call. On success
  // `why` is left as the caller set it.
  if (!loaded.ok && why) *why = loaded.failure.c_str();
  return loaded.ok ? &loaded.libraries : nullptr;
}

}  // namespace engine
