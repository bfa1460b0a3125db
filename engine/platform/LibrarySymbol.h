#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// Points `function` at the symbol `name` of a library opened with dlopen; false when the library
// lacks it. For the libraries the game loads only when it first needs them (libcurl, SDL_mixer,
// the font and picture libraries).
template <class F>
bool BindSymbol(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// Opens `soname` for the life of the process, as a linked library would stay, and lets `bind`
// (a callable taking the handle, false when a function is missing) bind its functions. False
// with dlerror's reason in `failure` (the file, or the function missing) when either fails.
template <class Bind>
bool OpenLibrary(const char* soname, Bind bind, std::string& failure) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  const bool ok = library && bind(library);
  if (!ok) {
    const char* error = dlerror();
    failure = error ? error : std::string(soname) + ": cannot be loaded";
  }
  return ok;
}

}  // namespace engine
