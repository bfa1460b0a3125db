#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/render/ImageLibrary.h"

// The render system's frames read back: as pixels for tests and the dump, as a PNG screenshot.

namespace engine {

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
  const bool ok = image && image->SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) error = "cannot write " + file.string() + ": " + (image ? SDL_GetError() : why);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
