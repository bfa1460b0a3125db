#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The size an SVG document declares for itself, in its own pixels: the width and height of the
// root element, or the size of its view box when those are missing or relative. Nothing when
// the text has no usable root element.
std::optional<Vec2> ReadSvgSize(std::string_view svg);

// The SVG with its root element set to draw at exactly width x height pixels, stretched to those
// proportions if they differ from its own; nothing when it has no <svg> tag or no size.
std::optional<std::string> SvgStretchedTo(std::string_view svg, int width, int height);

}  // namespace engine
