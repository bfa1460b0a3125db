#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

// The handlers of one interface event (a click, a toggle's new state, a slider's new value).
// A handler may be tied to an owner, and is skipped once that owner is destroyed.
template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> call) {
    listeners_.push_back({Handle<Object>(), false, std::move(call)});
  }
  void AddListener(Object& owner, std::function<void(Args...)> call) {
    listeners_.push_back({Handle<Object>(&owner), true, std::move(call)});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // Handlers may add or remove handlers: the list is copied first.
  void Invoke(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
    const std::vector<Listener> calls = listeners_;
    for (const Listener& l : calls) {
      if (l.owned && !l.owner) continue;
      l.call(args...);
    }
  }

 private:
  struct Listener {
    Handle<Object> owner;
    bool owned = false;
    std::function<void(Args...)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
