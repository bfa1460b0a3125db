#include "engine/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SvgSize.h"

namespace engine {

PictureCache::~PictureCache() {
  Clear();
}

void PictureCache::Clear() {
  for (auto& [key, entry] : textures_)
    SDL_DestroyTexture(entry.texture);
  textures_.clear();
}

int PictureCache::RoundedSize(int pixels) {
  if (pixels <= 2) return std::max(pixels, 1);
  const int magnitude = std::bit_width(static_cast<unsigned>(pixels)) - 1;
  const int step = std::max(2, 1 << std::max(0, magnitude - 4));
  return (pixels + step - 1) / step * step;
}

const PictureCache::Source& PictureCache::Load(const std::string& path) {
  const auto found = sources_.find(path);
  if (found != sources_.end()) return found->second;
  Source source;
  if (auto text = world_.content().Read(path)) {
    if (auto size = ReadSvgSize(*text)) {
      source.svg = std::move(*text);
      source.size = *size;
      source.ok = true;
    } else {
      world_.log().Write("picture " + path + ": not an SVG with a size");
    }
  } else {
    world_.log().Write("picture not found: " + path);
  }
  return sources_.emplace(path, std::move(source)).first->second;
}

std::optional<Vec2> PictureCache::NaturalSize(const std::string& path) {
  const Source& source = Load(path);
  if (!source.ok) return std::nullopt;
  return source.size;
}

SDL_Texture* PictureCache::Texture(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  width = RoundedSize(width);
  height = RoundedSize(height);
  std::string key = path;
  key += '#';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  ++useClock_;
  if (const auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUse = useClock_;
    return it->second.texture;
  }
  const Source& source = Load(path);
  if (!source.ok) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    world_.log().Write("picture " + path + " cannot be drawn: " + SDL_GetError());
    sources_[path].ok = false;
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (textures_.size() >= kMaxTextures) Evict();
  textures_.emplace(std::move(key), Entry{texture, useClock_});
  return texture;
}

void PictureCache::Evict() {
  // Drop the least recently used quarter at once so eviction stays rare.
  std::vector<std::uint64_t> uses;
  uses.reserve(textures_.size());
  for (const auto& [key, entry] : textures_)
    uses.push_back(entry.lastUse);
  const auto cut = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 4);
  std::nth_element(uses.begin(), cut, uses.end());
  const std::uint64_t threshold = *cut;
  std::erase_if(textures_, [&](auto& item) {
    if (item.second.lastUse > threshold) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace engine
