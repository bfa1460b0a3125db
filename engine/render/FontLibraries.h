#pragma once

#include <SDL_ttf.h>

namespace engine {

// SDL_ttf's functions that the font library uses.
struct TtfFunctions {
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFontIndex) OpenFontIndex = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_SetFontStyle) SetFontStyle = nullptr;
  decltype(&::TTF_SetFontHinting) SetFontHinting = nullptr;
  decltype(&::TTF_SetFontOutline) SetFontOutline = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_FontHeight) FontHeight = nullptr;
  decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&::TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
  decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
  decltype(&::TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
  decltype(&::TTF_GetFontKerningSizeGlyphs32) GetFontKerningSizeGlyphs32 = nullptr;
};

// SDL_ttf, loaded on first use rather than with the program: with freetype, harfbuzz and
// theirs (and fontconfig, render/FontconfigLibrary.h) they are some fifteen libraries whose
// loading would add to every start of the game. The windowed game loads them beside its start,
// on the thread that looks up its faces early (FontLibrary::LookUpEarly).
struct FontLibraries {
  TtfFunctions ttf;
};

// The library, loaded on the first call (a call meanwhile waits for it); nullptr when it cannot
// be loaded, with the reason in `why` when given.
const FontLibraries* LoadFontLibraries(const char** why = nullptr);

}  // namespace engine
