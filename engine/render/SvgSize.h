#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The size an SVG document declares for itself, in its own pixels: the width and height of the
// root element, or the size of its view box when those are missing or relative. Nothing when
// the text has no usable root element.
std::optional<Vec2> ReadSvgSize(std::string_view svg);

}  // namespace engine
