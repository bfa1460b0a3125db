#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Whether a component of one type is found by a search for another. A search walks every
// component of an object, and a dynamic_cast that fails walks the whole class tree of the
// component; the answer depends on the two types alone, so it is learnt once per world and holds
// whatever is later added to, removed from or destroyed on any object. A world is used by one
// thread at a time, and so is its table.
class ComponentCasts {
 public:
  template <class T>
  static std::uint32_t NumberOf() {
    static const std::uint32_t number = ComponentTypeNumber(typeid(T));
    return number;
  }

  template <class T>
  T* Cast(Component& component) {
    const std::uint32_t wanted = NumberOf<T>();
    const std::uint32_t have = component.TypeNumber();
    if (wanted < answers_.size() && have < answers_[wanted].size()) {
      const Answer answer = answers_[wanted][have];
      if (answer == Answer::kNo) return nullptr;
      if (answer == Answer::kYes) return Convert<T>(component);
    }
    T* found = dynamic_cast<T*>(&component);
    Learn(wanted, have, found != nullptr);
    return found;
  }

 private:
  enum class Answer : std::uint8_t { kUnknown, kNo, kYes };

  template <class T>
  static T* Convert(Component& component) {
    // A plain base class is reached by its fixed offset; an interface or a virtual base needs
    // the cast itself, which no longer fails.
    if constexpr (requires { static_cast<T*>(&component); })
      return static_cast<T*>(&component);
    else
      return dynamic_cast<T*>(&component);
  }

  void Learn(std::uint32_t wanted, std::uint32_t have, bool found);

  // answers_[wanted][have]
  std::vector<std::vector<Answer>> answers_;
};

}  // namespace engine
