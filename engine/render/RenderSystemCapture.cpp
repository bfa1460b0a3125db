#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/platform/Files.h"
#include "engine/render/ImageLibrary.h"

// The render system's frames read back: as pixels for tests and the dump, as a PNG screenshot.

namespace engine {

namespace {

// A stream that appends what is written to a string, so that a picture is encoded in memory and
// then written as a file is (engine::files).
SDL_RWops* StringStream(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 { return SDL_RWsize(s); };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(s->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

}  // namespace

bool RenderSystem::Capture(FramePixels& out, std::string& error) {
  Draw();
  if (!ReadFrame(out, error)) return false;
  if (drawEveryFrame_) Present();
  return true;
}

bool RenderSystem::ReadFrame(FramePixels& out, std::string& error) {
  const SDL_Rect area{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                      static_cast<int>(viewport_.w + 0.5f), static_cast<int>(viewport_.h + 0.5f)};
  out.width = area.w;
  out.height = area.h;
  out.argb.assign(static_cast<std::size_t>(area.w) * area.h, 0);
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out.argb.data(),
                           area.w * 4) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  for (std::uint32_t& p : out.argb)
    p |= 0xFF000000u;
  return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  FramePixels frame;
  if (!Capture(frame, error)) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      frame.argb.data(), frame.width, frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make the screenshot: ") + SDL_GetError();
    return false;
  }
  const char* why = nullptr;
  const ImageLibrary* image = LoadImageLibrary(&why);
  std::string png;
  SDL_RWops* stream = image ? StringStream(png) : nullptr;
  const bool encoded = stream && image->SavePNG_RW(surface, stream, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) {
    error = "cannot make the screenshot: " + std::string(image ? SDL_GetError() : why);
    return false;
  }
  // A screenshot is named by the player: a link is followed, a FIFO written into.
  return files::Write(files::Owner::kPlayer, file, png, &error);
}

}  // namespace engine
