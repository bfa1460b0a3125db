#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/FrameDigest.h"

struct SDL_Surface;

namespace engine {

// The inked runs of a 32-bit ARGB picture, row by row: where it is wholly transparent nothing
// is stored, and each run says whether all its pixels are opaque. Drawing a picture through its
// runs skips the see-through parts and copies the opaque ones whole, which a software renderer
// would otherwise blend pixel by pixel.
class PixelRuns {
 public:
  struct Run {
    std::uint16_t x = 0;
    std::uint16_t length = 0;
    bool opaque = false;
  };

  // The runs of an ARGB8888 surface; empty for any other format.
  static PixelRuns Of(const SDL_Surface& surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // The runs of row `y`, left to right, not touching each other.
  const Run* RowBegin(int y) const { return runs_.data() + rows_[static_cast<std::size_t>(y)]; }
  const Run* RowEnd(int y) const { return runs_.data() + rows_[static_cast<std::size_t>(y) + 1]; }
  bool Empty() const { return rows_.empty(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rows_;  // where each row's runs start, and one past the last row
};

// A picture in memory the painter may copy itself: its ARGB8888 pixels (which belong to the
// texture they were made for) and their runs.
struct SpannedPixels {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;  // in bytes
  PixelRuns runs;
};

// How a copy changes the picture's pixels: tinted by a colour (255 leaves a channel as it is)
// and blended over what is there, or written as it is.
struct CopyTint {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  bool blend = true;
};

// Copies `picture` unscaled with its top-left corner at (x, y) onto a 32-bit surface whose red,
// green and blue sit in bits 16, 8 and 0 (ARGB8888 or RGB888), within `clip`. The colour of
// every pixel drawn is the one SDL's software renderer gives for the same copy, so that frames
// are the same whichever of the two draws them; the alpha byte of the surface is left to no
// rule, as nothing reads it.
void CopyPixels(const SpannedPixels& picture, SDL_Surface& target, int x, int y, PixelBox clip,
                CopyTint tint);

// Fills `box` within `clip` with a colour blended over what is there (an alpha of 255 covers
// it), with the colours SDL's software renderer gives for the same fill.
void FillPixels(SDL_Surface& target, PixelBox box, PixelBox clip, std::uint8_t r, std::uint8_t g,
                std::uint8_t b, std::uint8_t a);

// The whole pixels the software renderer fills for a rectangle of output pixels: its corner
// and size cut to whole pixels, at least one pixel wide and high.
PixelBox FilledPixels(float x, float y, float w, float h);

// Whether CopyPixels and FillPixels can draw onto the surface.
bool CanCopyPixelsOnto(const SDL_Surface& target);

}  // namespace engine
