#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what its object's children draw, and where they catch the pointer, to its rectangle:
// the viewport of a scroll view.
class RectMask final : public Behaviour<RectMask> {};

}  // namespace engine
