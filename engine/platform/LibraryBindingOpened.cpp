// The default way of binding a library: opened with dlopen when it is first needed.
#include <dlfcn.h>

#include "engine/platform/LibraryBinding.h"

namespace engine {

namespace {

void Clear(std::span<const LibraryFunction> functions) {
  for (const LibraryFunction& f : functions)
    f.Assign(nullptr);
}

}  // namespace

bool BindLibrary(const char* soname, std::span<const LibraryFunction> functions,
                 std::string& failure) {
  // Never closed: the library stays for the life of the process, as a linked one would.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  bool ok = library != nullptr;
  for (const LibraryFunction& f : functions) {
    if (!ok) break;
    void* address = dlsym(library, f.name());
    f.Assign(address);
    ok = address != nullptr;
  }
  if (ok) return true;
  Clear(functions);
  const char* error = dlerror();
  failure = error ? error : std::string(soname) + ": cannot be loaded";
  return false;
}

}  // namespace engine
