/*
 * Looks up states and parameters by name with a linear search; the first exact match gives the
 * index, and -1 means none.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
