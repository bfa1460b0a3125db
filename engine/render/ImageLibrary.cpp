#include "engine/render/ImageLibrary.h"

#include <future>

#include "engine/platform/LibraryBinding.h"
#include "engine/platform/Work.h"

namespace engine {

namespace {

bool Bind(ImageLibrary& image, std::string& failure) {
  const LibraryFunction functions[] = {
      CASTLE_LIBRARY_FUNCTION(SDL2_IMAGE, image.LoadSizedSVG_RW, IMG_LoadSizedSVG_RW),
      CASTLE_LIBRARY_FUNCTION(SDL2_IMAGE, image.SavePNG_RW, IMG_SavePNG_RW),
  };
  return BindLibrary("libSDL2_image-2.0.so.0", functions, failure);
}

LazyLibrary<ImageLibrary>& Image() {
  static LazyLibrary<ImageLibrary> image(Bind);
  return image;
}

}  // namespace

const ImageLibrary* LoadImageLibrary(const char** why) {
  return Image().Load(why);
}

void LoadImageLibraryEarly() {
  // The program's end waits for the thread (a page, without threads, binds it here).
  static const std::future<void> loading = StartWork([] { LoadImageLibrary(); });
}

}  // namespace engine
