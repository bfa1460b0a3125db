#pragma once

struct SDL_Surface;

namespace engine {

// A copy of a 32-bit picture turned clockwise (y down) by `degrees` about its centre, in a
// surface just large enough to hold it, sampling the nearest source pixel as SDL's own turning
// does; the corners outside the picture are fully see-through. nullptr if it cannot be made.
SDL_Surface* TurnedCopy(const SDL_Surface& source, double degrees);

// The size in pixels of a w x h picture turned by `degrees`, as TurnedCopy makes it.
struct TurnedSize {
  int w = 0;
  int h = 0;
};
TurnedSize SizeTurned(int w, int h, double degrees);

// The angle step at which pictures of this diagonal (pixels) are turned, in degrees: small
// enough that no pixel lands more than about a third of a pixel away from the exact angle.
double TurnStep(double diagonalPixels);

}  // namespace engine
