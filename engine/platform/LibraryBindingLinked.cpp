// The way of binding a library in a build that links it (CASTLE_LINKED_LIBRARIES): its functions
// are the linked ones, and nothing is opened at run time.
#include "engine/platform/LibraryBinding.h"

namespace engine {

bool BindLibrary(const char* soname, std::span<const LibraryFunction> functions,
                 std::string& failure) {
  // A library the build links gives every row its address; one it leaves out gives none.
  bool ok = true;
  for (const LibraryFunction& f : functions)
    ok = ok && f.linked() != nullptr;
  for (const LibraryFunction& f : functions)
    f.Assign(ok ? f.linked() : nullptr);
  if (!ok) failure = std::string(soname) + ": not linked into this build";
  return ok;
}

}  // namespace engine
