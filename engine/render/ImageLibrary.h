#pragma once

#include <SDL_image.h>

namespace engine {

// SDL_image's functions that the engine uses: pictures are drawn from SVG and screenshots saved
// as PNG. The library is loaded on first use rather than with the program: with its PNG, JPEG,
// TIFF and WebP decoders it brings several libraries whose loading would add to every start of
// the game. The windowed game loads it beside its start (LoadImageLibraryEarly).
struct ImageLibrary {
  decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
  decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

// The library, loaded on the first call (a call meanwhile waits for it); nullptr when it cannot
// be loaded, with the reason in `why` when given.
const ImageLibrary* LoadImageLibrary(const char** why = nullptr);
// Starts loading the library on a thread of its own, so that the first pictures find it loaded.
void LoadImageLibraryEarly();

}  // namespace engine
