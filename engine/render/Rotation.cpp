/*
 * Turns pictures by walking the pixels of the output and looking up the source pixel for each, so
 * the result has no holes. SizeTurned fixes the output's size first; TurnStep stands apart and
 * only picks an angle spacing.
 */
#include "engine/render/Rotation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

SDL_Surface* TurnedCopy(const SDL_Surface& source, double degrees) {
  // Pixels are read and written as whole Uint32 values, so other depths are refused.
  if (source.format->BytesPerPixel != 4 || source.w <= 0 || source.h <= 0) return nullptr;
  const double radians = degrees * kDeg2Rad;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double sw = source.w;
  const double sh = source.h;
  const TurnedSize size = SizeTurned(source.w, source.h, degrees);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, source.format->format);
  if (!out) return nullptr;
  // Pixels the loop skips keep this zero.
  SDL_FillRect(out, nullptr, 0);
  const auto* in = static_cast<const Uint8*>(source.pixels);
  auto* to = static_cast<Uint8*>(out->pixels);
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(to + y * out->pitch);
    const double dy = y + 0.5 - out->h * 0.5;
    for (int x = 0; x < out->w; ++x) {
      const double dx = x + 0.5 - out->w * 0.5;
      // The source point that turns onto this pixel's centre.
      const double fx = dx * c + dy * s + sw * 0.5;
      const double fy = -dx * s + dy * c + sh * 0.5;
      // Tested before the casts, which would round -0.5 up to column 0.
      if (fx < 0.0 || fy < 0.0 || fx >= sw || fy >= sh) continue;
      const auto* from = reinterpret_cast<const Uint32*>(in + static_cast<int>(fy) * source.pitch);
      row[x] = from[static_cast<int>(fx)];
    }
  }
  return out;
}

TurnedSize SizeTurned(int w, int h, double degrees) {
  const double radians = degrees * kDeg2Rad;
  const double c = std::fabs(std::cos(radians));
  const double s = std::fabs(std::sin(radians));
  // Rounding error in the cosine of 90 degrees could otherwise make a 10 x 4 picture 5 wide
  // instead of 4.
  const int tw = static_cast<int>(std::ceil(w * c + h * s - 1e-6));
  const int th = static_cast<int>(std::ceil(w * s + h * c - 1e-6));
  return {std::max(tw, 1), std::max(th, 1)};
}

double TurnStep(double diagonalPixels) {
  // A diagonal of 100 gives 0.4 degrees, moving a corner 50 pixels out by about 0.35; the limits
  // take over below 20 and above 400.
  const double step = 40.0 / std::max(diagonalPixels, 1.0);
  return std::clamp(step, 0.1, 2.0);
}

}  // namespace engine
