#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class World;

// SVG pictures from the content, rasterised at the pixel size they are drawn at and kept as
// textures per (file, size). Sizes are rounded up to steps of a few percent so that a picture
// that is animated in scale does not rasterise anew every frame; the least recently used
// textures are dropped when too many are kept. A picture that cannot be read is reported once
// in the log and drawn as nothing.
class PictureCache {
 public:
  PictureCache(World& world, SDL_Renderer* renderer) : world_(world), renderer_(renderer) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture's own size in SVG pixels, or nothing when it cannot be read.
  std::optional<Vec2> NaturalSize(const std::string& path);
  // The picture rasterised at about width x height pixels, or nullptr.
  SDL_Texture* Texture(const std::string& path, int width, int height);

  std::size_t TextureCount() const { return textures_.size(); }
  void Clear();

  // The pixel size actually rasterised for a wanted size: rounded up to a step of 1/16 to 1/32.
  static int RoundedSize(int pixels);
  static constexpr std::size_t kMaxTextures = 768;

 private:
  struct Source {
    std::string svg;
    Vec2 size{};
    bool ok = false;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
  };
  const Source& Load(const std::string& path);
  void Evict();

  World& world_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<std::string, Entry> textures_;
  std::uint64_t useClock_ = 0;
};

}  // namespace engine
