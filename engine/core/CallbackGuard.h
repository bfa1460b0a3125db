#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

// What becomes of an exception that escaped `callback` of `component`: a ContentError is thrown
// on; anything else is written to the world's log with the object's path, the component's type,
// the callback and the exception's message.
void HandleEscapedException(const Component& component, std::string_view callback,
                            std::exception_ptr error);

// Runs one callback of a component (a lifecycle handler, an update, a contact, an event, a
// routine step, a control's handlers). An exception that escapes it ends that callback only: it
// is logged and the game goes on, so one faulty handler cannot end the run. A ContentError is
// let through, since the game cannot go on without its content.
template <class Call>
void GuardCallback(const Component& component, std::string_view callback, Call&& call) {
  try {
    std::forward<Call>(call)();
  } catch (...) {
    HandleEscapedException(component, callback, std::current_exception());
  }
}

}  // namespace engine
