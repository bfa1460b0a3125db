#include "engine/render/PictureCache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <future>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/Rotation.h"
#include "engine/render/SvgSize.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// Answers false for formats other than 32-bit, so a surface that cannot be checked is treated as
// see-through. A zero alpha mask means the format stores no alpha, hence opaque without reading a
// pixel.
bool AllOpaque(const SDL_Surface& surface) {
  const SDL_PixelFormat& f = *surface.format;
  if (f.BytesPerPixel != 4) return false;
  if (f.Amask == 0) return true;
  for (int y = 0; y < surface.h; ++y) {
    // Rows are found through pitch, because a surface may pad its rows beyond w * 4 bytes.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if ((row[x] & f.Amask) != f.Amask) return false;
  }
  return true;
}

// Mirrors a 32-bit surface in place.
void Mirror(SDL_Surface& surface, bool flipX, bool flipY) {
  // The rows are handled as Uint32 pixels, so another pixel size is left unmirrored.
  if (surface.format->BytesPerPixel != 4) return;
  auto row = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
  };
  if (flipX) {
    for (int y = 0; y < surface.h; ++y)
      std::reverse(row(y), row(y) + surface.w);
  }
  if (flipY) {
    // Swaps rows from the outside in and stops at the middle; with 5 rows it swaps 0 with 4 and 1
    // with 3, and row 2 stays.
    for (int top = 0, bottom = surface.h - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(row(top), row(top) + surface.w, row(bottom));
  }
}

SDL_Surface* RasteriseSvg(std::string_view svg, int width, int height) {
  const ImageLibrary* image = LoadImageLibrary();
  if (!image) return nullptr;
  // The stream reads straight from the memory of svg without copying it, so the text has to
  // outlive the load. The loader does not close the stream, which is why it is closed below.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? image->LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  return surface;
}

}  // namespace

// Tiles of 32 pixels, joined along each row of tiles. Blending a wholly transparent pixel
// leaves the one under it as it was, so the parts draw exactly what the whole would.
std::vector<PixelBox> PictureCache::InkedParts(const SDL_Surface& surface) {
  // An empty result means "draw the whole": the surface is small, splitting it saves too little,
  // or nothing in it is inked. The alpha test below assumes the ARGB8888 layout that Prepare
  // converts to.
  constexpr int kTile = 32;
  if (surface.format->BytesPerPixel != 4 || surface.w * surface.h < 256 * 256) return {};
  // Rounds up so that a partial tile at the edge counts: a width of 300 gives 10 columns, the last
  // one 12 pixels wide.
  const int columns = (surface.w + kTile - 1) / kTile;
  const int rows = (surface.h + kTile - 1) / kTile;
  std::vector<bool> inked(static_cast<std::size_t>(columns) * rows, false);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if (row[x] & 0xFF000000u)
        inked[static_cast<std::size_t>(y / kTile) * columns + x / kTile] = true;
  }
  std::vector<PixelBox> ink;
  long long covered = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns;) {
      if (!inked[static_cast<std::size_t>(r) * columns + c]) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < columns && inked[static_cast<std::size_t>(r) * columns + c])
        ++c;
      const int x = start * kTile;
      const int y = r * kTile;
      // The last tile of a row or column may reach past the surface, so the box is cut at its
      // edges.
      const PixelBox box{x, y, std::min(c * kTile, surface.w) - x,
                         std::min(y + kTile, surface.h) - y};
      covered += static_cast<long long>(box.w) * box.h;
      ink.push_back(box);
    }
  }
  // Each piece costs about as much as blending a thousand see-through pixels.
  constexpr long long kPieceCost = 1000;
  // For 256 x 256 with full ink there are 8 strips covering 65536 pixels, so 0 saved is less than
  // 8000 and the split is rejected. With a single inked tile 64512 are saved against 1000, and the
  // one box is returned.
  const long long saved = static_cast<long long>(surface.w) * surface.h - covered;
  if (saved < kPieceCost * static_cast<long long>(ink.size())) return {};
  return ink;
}

// Row by row, the height of the opaque column ending at each pixel, and the widest rectangle
// standing on the row under each height: a stack of the columns whose heights rise.
PixelBox PictureCache::LargestOpaque(const SDL_Surface& surface) {
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) return {};
  const int w = surface.w;
  std::vector<int> heights(static_cast<std::size_t>(w), 0);
  std::vector<int> rising;
  PixelBox best;
  long long bestPixels = 0;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    for (int x = 0; x < w; ++x)
      heights[static_cast<std::size_t>(x)] =
          row[x] >> 24 == 255 ? heights[static_cast<std::size_t>(x)] + 1 : 0;
    rising.clear();
    for (int x = 0; x <= w; ++x) {
      const int h = x < w ? heights[static_cast<std::size_t>(x)] : 0;
      while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= h) {
        const int tall = heights[static_cast<std::size_t>(rising.back())];
        rising.pop_back();
        const int left = rising.empty() ? 0 : rising.back() + 1;
        const long long pixels = static_cast<long long>(tall) * (x - left);
        if (pixels > bestPixels) {
          bestPixels = pixels;
          best = {left, y - tall + 1, x - left, tall};
        }
      }
      rising.push_back(x);
    }
  }
  return best;
}

namespace {

// The surface in the renderer's own pixel order, in which a copy needs no conversion of each
// pixel, with its opacity and either its runs or its ink, and for a large upright picture its
// cover; frees the surface given.
RasterisedPicture Prepare(SDL_Surface* raw, bool runs, bool cover = false) {
  if (!raw) return {};
  RasterisedPicture picture;
  picture.opaque = AllOpaque(*raw);
  picture.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!picture.surface) return picture;
  if (runs) {
    picture.runs = PixelRuns::Of(*picture.surface);
  } else if (!picture.opaque) {
    picture.ink = PictureCache::InkedParts(*picture.surface);
  }
  const int w = picture.surface->w, h = picture.surface->h;
  if (picture.opaque) {
    picture.cover = {0, 0, w, h};
  } else if (runs && cover && w * h >= PictureCache::kLeastCover) {
    picture.cover = PictureCache::LargestOpaque(*picture.surface);
  }
  return picture;
}

// Exact: stretched to exactly width x height; otherwise fitted into it in its own proportions.
SDL_Surface* RasteriseUpright(const std::string& svg, int width, int height, bool exact, bool flipX,
                              bool flipY) {
  SDL_Surface* surface = nullptr;
  if (exact) {
    if (const auto stretched = SvgStretchedTo(svg, width, height))
      surface = RasteriseSvg(*stretched, width, height);
  } else {
    surface = RasteriseSvg(svg, width, height);
  }
  // Mirroring is done on the finished pixels, so the SVG text is the same for each flip.
  if (surface) Mirror(*surface, flipX, flipY);
  return surface;
}

// The step depends on the diagonal, so the same number of turns can mean another angle at another
// size: 300 x 400 uses the step for 500 pixels. This is why the keys of turned pictures hold the
// size as well as the turns.
double TurnDegrees(int width, int height, int turns) {
  return turns * TurnStep(std::hypot(width, height));
}

}  // namespace

PictureCache::PictureCache(World& world, SDL_Renderer* renderer, bool keepPixels)
    : world_(world), renderer_(renderer), keepPixels_(keepPixels) {
#if defined(__GLIBC__)
  // A picture's pixels (a megabyte and more for a panel or the sky) are blocks of their own,
  // handed back to the system when freed. Left to itself the allocator raises that limit to
  // the largest block freed so far, and from then on keeps every freed picture in the heap: some
  // 20 MB more at the peak of a battle with its panels opened and closed.
  static const bool once = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
  (void)once;
#endif
}

PictureCache::~PictureCache() {
  queue_.reset();
  for (auto& [key, pending] : pending_)
    FreeResult(pending.job);
  pending_.clear();
  Clear();
}

// For results nobody took: both surfaces are still owned by the job. SDL_FreeSurface accepts null,
// so a failed or upright-only result needs no test.
void PictureCache::FreeResult(std::shared_future<RasterisedPicture>& job) {
  try {
    RasterisedPicture result = job.get();
    SDL_FreeSurface(result.surface);
    SDL_FreeSurface(result.upright);
  } catch (const std::future_error&) {
    // A job dropped before it started holds nothing.
  }
}

// Created on the first prefetch, so a cache that only draws directly starts no workers.
RasterQueue& PictureCache::Queue() {
  if (!queue_) queue_ = std::make_unique<RasterQueue>(RasterQueue::DefaultWorkers());
  return *queue_;
}

std::optional<RasterisedPicture> PictureCache::TakePending(const std::string& key) {
  const auto it = pending_.find(key);
  if (it == pending_.end()) return std::nullopt;
  RasterisedPicture result = it->second.job.get();
  pending_.erase(it);
  return result;
}

std::string PictureCache::UprightKey(const std::string& path, bool exact, int width, int height,
                                     bool flipX, bool flipY) {
  std::string key;
  UprightKeyInto(key, path, exact, width, height, flipX, flipY);
  return key;
}

// Into a string kept for look-ups, whose room stays: a look-up makes no new string.
void PictureCache::UprightKeyInto(std::string& key, const std::string& path, bool exact, int width,
                                  int height, bool flipX, bool flipY) {
  key.assign(path);
  key += exact ? '=' : '~';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  if (flipX) key += 'h';
  if (flipY) key += 'v';
}

std::string PictureCache::TurnedKey(const std::string& path, int width, int height, bool flipX,
                                    int turns) {
  std::string key;
  TurnedKeyInto(key, path, width, height, flipX, turns);
  return key;
}

void PictureCache::TurnedKeyInto(std::string& key, const std::string& path, int width, int height,
                                 bool flipX, int turns) {
  key.assign(path);
  key += '@';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  key += '/';
  key += std::to_string(turns);
  if (flipX) key += 'h';
}

SDL_Texture* PictureCache::Keep(std::string key, SDL_Texture* texture) {
  if (!texture) return nullptr;
  if (textures_.size() >= kMaxTextures) Evict();
  textures_.emplace(std::move(key), Entry{texture, useClock_, Now()});
  return texture;
}

void PictureCache::Clear() {
  for (auto& [key, entry] : textures_)
    SDL_DestroyTexture(entry.texture);
  textures_.clear();
  inks_.clear();
  covers_.clear();
  pixels_.clear();
  ClearUprights();
}

void PictureCache::ClearUprights() {
  for (auto& [key, upright] : uprights_)
    SDL_FreeSurface(upright.surface);
  uprights_.clear();
}

// Rounds up to a step of a sixteenth of the highest power of two in the size, and at least 2, so a
// growing picture reuses textures. For 101 the power is 64 and the step 4, giving 104; for 1000
// the step is 32, giving 1024. Sizes up to 2 stay as they are, with a minimum of 1.
int PictureCache::RoundedSize(int pixels) {
  if (pixels <= 2) return std::max(pixels, 1);
  const int magnitude = std::bit_width(static_cast<unsigned>(pixels)) - 1;
  const int step = std::max(2, 1 << std::max(0, magnitude - 4));
  return (pixels + step - 1) / step * step;
}

// An opaque texture's user data points at the cache that made it.
bool PictureCache::IsOpaque(SDL_Texture* texture) const {
  return texture && SDL_GetTextureUserData(texture) == this;
}

PixelBox PictureCache::CoverOf(SDL_Texture* texture) const {
  const auto it = covers_.find(texture);
  return it == covers_.end() ? PixelBox{} : it->second;
}

// Only pictures kept at their exact size: a picture animated in scale is drawn from one
// rasterised at a size rounded up.
PixelBox PictureCache::CoverOf(const std::string& path, int width, int height, bool flipX,
                               bool flipY) const {
  const auto source = sources_.find(path);
  if (source == sources_.end() || !source->second.ok || source->second.animated) return {};
  UprightKeyInto(lookup_, path, true, width, height, flipX, flipY);
  const auto it = textures_.find(lookup_);
  return it == textures_.end() ? PixelBox{} : CoverOf(it->second.texture);
}

// Null means no parts are recorded and the texture is to be copied whole.
const std::vector<PixelBox>* PictureCache::InkOf(SDL_Texture* texture) const {
  const auto it = inks_.find(texture);
  return it == inks_.end() ? nullptr : &it->second;
}

bool PictureCache::Animated(const std::string& path) const {
  const auto it = sources_.find(path);
  return it != sources_.end() && it->second.animated;
}

// Failures are stored as well, with ok left false, so a missing or unreadable picture is logged
// once and not read again.
PictureCache::Source& PictureCache::Load(const std::string& path) {
  const auto found = sources_.find(path);
  if (found != sources_.end()) return found->second;
  Source source;
  const char* why = nullptr;
  if (!LoadImageLibrary(&why)) {
    world_.log().Write("picture " + path + " cannot be drawn: " + why);
  } else if (auto text = world_.content().Read(path)) {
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

// Counts a new exact size; false once the picture has changed size too often to keep exact.
bool PictureCache::CountNewSize(Source& source) {
  if (source.animated) return false;
  const std::uint64_t frame = world_.time().FrameCount();
  if (source.churn == 0 || frame - source.churnSince >= kChurnFrames) {
    source.churnSince = frame;
    source.churn = 0;
  }
  if (++source.churn > kChurnSizes) source.animated = true;
  return !source.animated;
}

SDL_Texture* PictureCache::Texture(const std::string& path, int width, int height, bool flipX,
                                   bool flipY) {
  if (width <= 0 || height <= 0) return nullptr;
  Source& source = Load(path);
  if (!source.ok) return nullptr;
  const bool exact = !source.animated;
  if (!exact) {
    width = RoundedSize(width);
    height = RoundedSize(height);
  }
  UprightKeyInto(lookup_, path, exact, width, height, flipX, flipY);
  ++useClock_;
  if (const auto it = textures_.find(lookup_); it != textures_.end()) {
    it->second.lastUse = useClock_;
    it->second.lastFrame = Now();
    return it->second.texture;
  }
  std::string key = lookup_;
  if (auto ready = TakePending(key))
    return Keep(std::move(key), Made(path, source, std::move(*ready)));
  if (exact && !CountNewSize(source)) return Texture(path, width, height, flipX, flipY);
  RasterisedPicture picture =
      Prepare(RasteriseUpright(source.svg, width, height, exact, flipX, flipY), keepPixels_, true);
  return Keep(std::move(key), Made(path, source, std::move(picture)));
}

void PictureCache::Prefetch(const std::string& path, int width, int height, bool flipX,
                            bool flipY) {
  if (width <= 0 || height <= 0) return;
  Source& source = Load(path);
  if (!source.ok) return;
  const bool exact = !source.animated;
  if (!exact) {
    width = RoundedSize(width);
    height = RoundedSize(height);
  }
  std::string key = UprightKey(path, exact, width, height, flipX, flipY);
  if (Refresh(key)) return;
  if (exact && !CountNewSize(source)) return Prefetch(path, width, height, flipX, flipY);
  const std::string* svg = &source.svg;  // sources are never removed
  pending_.emplace(
      std::move(key),
      Pending{Queue().Submit([svg, width, height, exact, flipX, flipY, runs = keepPixels_] {
                return Prepare(RasteriseUpright(*svg, width, height, exact, flipX, flipY), runs,
                               true);
              }),
              Now()});
}

// A texture of the picture, whose surface it frees; nullptr (logged) when there is none.
SDL_Texture* PictureCache::Made(const std::string& path, Source& source,
                                RasterisedPicture picture) {
  SDL_Texture* texture = nullptr;
  if (picture.surface) {
    texture = keepPixels_ ? TextureWithPixels(*picture.surface, std::move(picture.runs))
                          : SDL_CreateTextureFromSurface(renderer_, picture.surface);
  }
  SDL_FreeSurface(picture.surface);
  if (!texture) {
    world_.log().Write("picture " + path + " cannot be drawn: " + SDL_GetError());
    source.ok = false;
    return nullptr;
  }
  ++made_;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (picture.opaque) SDL_SetTextureUserData(texture, this);
  if (!picture.ink.empty()) inks_[texture] = picture.ink;
  if (!picture.cover.Empty()) covers_[texture] = picture.cover;
  return texture;
}

// A texture whose pixels can be read where the software renderer keeps them: a streaming one,
// which it locks in place. Its colours are those of a texture made from the surface directly.
SDL_Texture* PictureCache::TextureWithPixels(const SDL_Surface& surface, PixelRuns runs) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h);
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Copied row by row because the texture's pitch may differ from the surface's.
  for (int y = 0; y < surface.h; ++y)
    std::memcpy(
        static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
        static_cast<std::size_t>(surface.w) * 4);
  SDL_UnlockTexture(texture);
  // The pointer is kept beyond the unlock and is valid only as long as the texture, so the entry
  // must go when the texture does. Without runs there is no entry and PixelsOf gives null.
  if (!runs.Empty())
    pixels_[texture] =
        SpannedPixels{static_cast<const std::uint32_t*>(pixels), pitch, std::move(runs)};
  return texture;
}

const SpannedPixels* PictureCache::PixelsOf(SDL_Texture* texture) const {
  const auto it = pixels_.find(texture);
  return it == pixels_.end() ? nullptr : &it->second;
}

void PictureCache::Forget(SDL_Texture* texture) {
  inks_.erase(texture);
  covers_.erase(texture);
  pixels_.erase(texture);
  SDL_DestroyTexture(texture);
}

SDL_Surface* PictureCache::Upright(const std::string& path, Source& source, int width, int height,
                                   bool flipX) {
  std::string key = UprightKey(path, true, width, height, flipX, false);
  if (const auto it = uprights_.find(key); it != uprights_.end()) {
    it->second.lastFrame = Now();
    return it->second.surface;
  }
  if (!CountNewSize(source)) return nullptr;
  SDL_Surface* surface = RasteriseUpright(source.svg, width, height, true, flipX, false);
  if (!surface) {
    world_.log().Write("picture " + path + " cannot be drawn: " + SDL_GetError());
    source.ok = false;
    return nullptr;
  }
  KeepUpright(std::move(key), surface);
  return surface;
}

void PictureCache::KeepUpright(std::string key, SDL_Surface* surface) {
  pendingUprights_.erase(key);
  if (uprights_.contains(key)) {
    SDL_FreeSurface(surface);
    return;
  }
  if (uprights_.size() >= kMaxUprights) ClearUprights();
  uprights_.emplace(std::move(key), KeptUpright{surface, Now()});
}

SDL_Texture* PictureCache::Turned(const std::string& path, int width, int height, bool flipX,
                                  int turns) {
  if (width <= 0 || height <= 0) return nullptr;
  Source& source = Load(path);
  if (!source.ok || source.animated) return nullptr;
  TurnedKeyInto(lookup_, path, width, height, flipX, turns);
  ++useClock_;
  if (const auto it = textures_.find(lookup_); it != textures_.end()) {
    it->second.lastUse = useClock_;
    it->second.lastFrame = Now();
    return it->second.texture;
  }
  std::string key = lookup_;
  if (auto ready = TakePending(key)) {
    if (ready->upright)
      KeepUpright(UprightKey(path, true, width, height, flipX, false), ready->upright);
    return Keep(std::move(key), Made(path, source, std::move(*ready)));
  }
  SDL_Surface* upright = Upright(path, source, width, height, flipX);
  if (!upright) return nullptr;
  RasterisedPicture picture =
      Prepare(TurnedCopy(*upright, TurnDegrees(width, height, turns)), keepPixels_);
  return Keep(std::move(key), Made(path, source, std::move(picture)));
}

void PictureCache::PrefetchTurned(const std::string& path, int width, int height, bool flipX,
                                  int turns) {
  if (width <= 0 || height <= 0) return;
  Source& source = Load(path);
  if (!source.ok || source.animated) return;
  std::string key = TurnedKey(path, width, height, flipX, turns);
  if (Refresh(key)) return;
  const double degrees = TurnDegrees(width, height, turns);
  std::string uprightKey = UprightKey(path, true, width, height, flipX, false);
  if (const auto it = uprights_.find(uprightKey); it != uprights_.end()) {
    // The worker turns a copy: the kept one may be dropped while it works.
    it->second.lastFrame = Now();
    SDL_Surface* copy = SDL_DuplicateSurface(it->second.surface);
    if (!copy) return;
    pending_.emplace(std::move(key), Pending{Queue().Submit([copy, degrees, runs = keepPixels_] {
                                               RasterisedPicture picture =
                                                   Prepare(TurnedCopy(*copy, degrees), runs);
                                               SDL_FreeSurface(copy);
                                               return picture;
                                             }),
                                             Now()});
    return;
  }
  // A new size counts once however many angles of it are asked for before it is kept.
  if (!pendingUprights_.contains(uprightKey)) {
    if (!CountNewSize(source)) return;
    pendingUprights_.insert(std::move(uprightKey));
  }
  const std::string* svg = &source.svg;
  pending_.emplace(
      std::move(key),
      Pending{Queue().Submit([svg, width, height, flipX, degrees, runs = keepPixels_] {
                SDL_Surface* upright = RasteriseUpright(*svg, width, height, true, flipX, false);
                if (!upright) return RasterisedPicture{};
                RasterisedPicture picture = Prepare(TurnedCopy(*upright, degrees), runs);
                picture.upright = upright;
                return picture;
              }),
              Now()});
}

void PictureCache::Evict() {
  // Drop the least recently used quarter at once so eviction stays rare.
  std::vector<std::uint64_t> uses;
  uses.reserve(textures_.size());
  for (const auto& [key, entry] : textures_)
    uses.push_back(entry.lastUse);
  // With 8 textures last used at 1 to 8, the cut is at index 2 and the threshold 3, so those used
  // at 1, 2 and 3 go: the quarter and the one at the cut. The list holds at least one entry, as
  // Keep calls this only when the cache is full.
  const auto cut = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 4);
  std::nth_element(uses.begin(), cut, uses.end());
  const std::uint64_t threshold = *cut;
  std::erase_if(textures_, [&](auto& item) {
    if (item.second.lastUse > threshold) return false;
    Forget(item.second.texture);
    return true;
  });
}

std::uint64_t PictureCache::Now() const {
  return world_.time().FrameCount();
}

// A picture asked for ahead again stays as long as it is asked for: a sprite hidden under a
// cover keeps its picture for the frame that shows it.
bool PictureCache::Refresh(const std::string& key) {
  if (const auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastFrame = Now();
    return true;
  }
  if (const auto it = pending_.find(key); it != pending_.end()) {
    it->second.askedFrame = Now();
    return true;
  }
  return false;
}

std::size_t PictureCache::LetGoUnused() {
  const std::uint64_t now = Now();
  if (now - swept_ < kSweepFrames) return 0;
  swept_ = now;
  const auto unused = [&](std::uint64_t frame) { return now - frame >= kUnusedFrames; };
  std::size_t dropped = 0;
  std::erase_if(textures_, [&](auto& item) {
    if (!unused(item.second.lastFrame)) return false;
    Forget(item.second.texture);
    ++dropped;
    return true;
  });
  std::erase_if(uprights_, [&](auto& item) {
    if (!unused(item.second.lastFrame)) return false;
    SDL_FreeSurface(item.second.surface);
    ++dropped;
    return true;
  });
  // Only finished work is let go: waiting for the rest would stall the frame.
  std::erase_if(pending_, [&](auto& item) {
    if (!unused(item.second.askedFrame) ||
        item.second.job.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return false;
    std::shared_future<RasterisedPicture> job = item.second.job;
    FreeResult(job);
    ++dropped;
    return true;
  });
#if defined(__GLIBC__)
  // Pictures are freed in the middle of the heap, where the allocator keeps the pages.
  if (dropped > 0) malloc_trim(0);
#endif
  return dropped;
}

}  // namespace engine
