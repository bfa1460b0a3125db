#include "engine/render/ImageLibrary.h"

#include <future>
#include <string>

#include "engine/platform/LibrarySymbol.h"

namespace engine {

namespace {

constexpr const char* kImageName = "libSDL2_image-2.0.so.0";

bool BindAll(void* h, ImageLibrary& image) {
  return BindSymbol(h, "IMG_LoadSizedSVG_RW", image.LoadSizedSVG_RW) &&
         BindSymbol(h, "IMG_SavePNG_RW", image.SavePNG_RW);
}

struct Loaded {
  ImageLibrary image;
  bool ok = false;
  std::string failure;  // why it did not load
};

// A function's static is made once, and a thread that asks meanwhile waits for it.
const Loaded& Load() {
  static const Loaded loaded = [] {
    Loaded l;
    l.ok = OpenLibrary(
        kImageName, [&](void* h) { return BindAll(h, l.image); }, l.failure);
    return l;
  }();
  return loaded;
}

}  // namespace

const ImageLibrary* LoadImageLibrary(const char** why) {
  const Loaded& loaded = Load();
  if (!loaded.ok && why) *why = loaded.failure.c_str();
  return loaded.ok ? &loaded.image : nullptr;
}

void LoadImageLibraryEarly() {
  // The program's end waits for the thread.
  static const std::future<void> loading =
      std::async(std::launch::async, [] { LoadImageLibrary(); });
}

}  // namespace engine
