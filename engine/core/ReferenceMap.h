#pragma once

#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

// Built while a template is instantiated: for every object and component of the original, its
// counterpart in the copy. Components remap their handles through it so a copy's references point
// into the copy, not back into the template.
class ReferenceMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

  Object* Lookup(const Object* original) const {
    const auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

  // Points the handle at the copy of its target when the target was copied too; references
  // to objects outside the copied tree stay as they are.
  template <class T>
  void Remap(Handle<T>& handle) const {
    T* target = handle.get();
    if (!target) return;
    if (Object* copy = Lookup(target)) handle = Handle<T>(static_cast<T*>(copy));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
