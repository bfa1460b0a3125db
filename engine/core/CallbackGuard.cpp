/*
 * Decides what happens to an exception caught around a component's callback. The exception is
 * thrown again here so that its type can be told apart: content errors travel on to the guard's
 * caller, and the rest become one line in the world's log.
 */
#include "engine/core/CallbackGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The class name as the game's code writes it: "game::uiManger" reads "uiManger".
std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free. If it fails, the
  // mangled name is used.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const std::size_t templateStart = name.find('<');
  // Searching back from the first '<' spares the scopes inside template arguments:
  // "a::Box<b::Item>" becomes "Box<b::Item>".
  const std::size_t scope = name.rfind("::", templateStart);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

void Report(const Component& component, std::string_view callback, std::string_view message) {
  try {
    GameObject& object = component.gameObject();
    object.world().log().Write("exception in " + std::string(callback) + " of " +
                               TypeName(component) + " on " + object.Path() + ": " +
                               std::string(message));
  } catch (...) {
    // Out of memory while reporting: the report is lost, the game goes on.
  }
}

}  // namespace

void HandleEscapedException(const Component& component, std::string_view callback,
                            std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ContentError&) {
    // ContentError is itself a std::exception, so its handler has to come first or it would only
    // be logged.
    throw;
  } catch (const std::exception& e) {
    Report(component, callback, e.what());
  } catch (...) {
    Report(component, callback, "an exception that is not a std::exception");
  }
}

}  // namespace engine
