#pragma once

#include <dlfcn.h>

namespace engine {

// Points `function` at the symbol `name` of a library opened with dlopen; false when the library
// lacks it. For the libraries the game loads only when it first needs them (libcurl, SDL_mixer).
template <class F>
bool BindSymbol(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace engine
