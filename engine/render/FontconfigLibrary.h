#pragma once

#include <fontconfig/fontconfig.h>

namespace engine {

// fontconfig's functions that find a family's face (the desktop's way; a web page has a fixed
// table of the faces it carries instead).
struct FontconfigFunctions {
  decltype(&::FcInit) Init = nullptr;
  decltype(&::FcPatternCreate) PatternCreate = nullptr;
  decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&::FcPatternAddString) PatternAddString = nullptr;
  decltype(&::FcPatternAddInteger) PatternAddInteger = nullptr;
  decltype(&::FcPatternGetString) PatternGetString = nullptr;
  decltype(&::FcPatternGetInteger) PatternGetInteger = nullptr;
  decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FontMatch = nullptr;
};

// The library, loaded on the first call (a call meanwhile waits for it); nullptr when it cannot
// be loaded, with the reason in `why` when given.
const FontconfigFunctions* LoadFontconfig(const char** why = nullptr);

}  // namespace engine
