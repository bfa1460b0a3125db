#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/FrameDigest.h"
#include "engine/render/SpannedPixels.h"

struct SDL_Surface;

namespace engine {

// A picture rasterised off the main thread, ready to become a texture there: 32-bit pixels in
// the renderer's order, and whether every one of them is opaque.
struct RasterisedPicture {
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  SDL_Surface* upright = nullptr;  // a turned picture's upright pixels, when made for it
  // For a large picture that is mostly see-through (rain): the parts of it that hold any
  // pixel that is not wholly transparent; empty when it is to be drawn whole.
  std::vector<PixelBox> ink;
  // For a cache whose painter copies pixels itself: the picture's runs.
  PixelRuns runs;
  // For a large upright picture: its largest rectangle of wholly opaque pixels, if any.
  PixelBox cover;
};

// Worker threads that rasterise pictures in the order they are asked for, so that a frame can
// ask for all the pictures it lacks at once and have them made side by side. Only pixel work
// runs on the workers; textures are made on the main thread, which owns the renderer.
class RasterQueue {
 public:
  using Job = std::function<RasterisedPicture()>;

  explicit RasterQueue(unsigned workers);
  // Waits for the jobs already running and drops those not started (their results break).
  ~RasterQueue();
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  std::shared_future<RasterisedPicture> Submit(Job job);

  // Workers for this machine: one core is left to the main thread.
  static unsigned DefaultWorkers();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<RasterisedPicture()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
