#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/SpannedPixels.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class World;

// SVG pictures from the content, rasterised at the pixel size they are drawn at and kept as
// textures per (file, size, mirroring). A picture is rasterised at exactly the size and
// proportions asked for, so that drawing it copies pixels without scaling them; one whose size
// keeps changing (animated in scale) is rasterised at sizes rounded up to steps of a few percent
// instead, keeping its own proportions, so that it does not rasterise anew every frame. The
// least recently used textures are dropped when too many are kept, and any picture not drawn
// for kUnusedFrames (a closed screen's, a size an animation has left) is let go, as are
// pictures asked for ahead that no frame took in that time. A picture that cannot be read
// is reported once in the log and drawn as nothing.
class PictureCache {
 public:
  // With `keepPixels` (a software renderer) every texture's pixels stay readable with their runs,
  // for a painter that copies them itself.
  PictureCache(World& world, SDL_Renderer* renderer, bool keepPixels = false);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture's own size in SVG pixels, or nothing when it cannot be read.
  std::optional<Vec2> NaturalSize(const std::string& path);
  // The picture rasterised at width x height pixels (mirrored as asked), or nullptr.
  SDL_Texture* Texture(const std::string& path, int width, int height, bool flipX = false,
                       bool flipY = false);
  // The picture at width x height pixels (mirrored as asked, then turned clockwise by `turns`
  // steps of TurnStep), in a texture as large as the turned picture, or nullptr. Only for
  // pictures that are not animated in scale.
  SDL_Texture* Turned(const std::string& path, int width, int height, bool flipX, int turns);
  // Start rasterising on worker threads what Texture or Turned would make with the same
  // arguments, so that the pictures a frame lacks are made side by side; the call that wants
  // one then waits only for it. The pixels are the same as those made on the spot.
  void Prefetch(const std::string& path, int width, int height, bool flipX, bool flipY);
  void PrefetchTurned(const std::string& path, int width, int height, bool flipX, int turns);
  // Whether every pixel of a texture made here is opaque, so it may be drawn without blending.
  bool IsOpaque(SDL_Texture* texture) const;
  // The inked parts of a large, mostly see-through texture made here (see RasterisedPicture),
  // or nullptr when it is to be drawn whole.
  const std::vector<PixelBox>* InkOf(SDL_Texture* texture) const;
  // The largest rectangle of wholly opaque pixels of an upright texture made here at
  // kLeastCover pixels or more (all of an opaque one), in its own pixels; empty when there is
  // none. By the picture as Texture would give it, without making it: empty when it is not made.
  PixelBox CoverOf(SDL_Texture* texture) const;
  PixelBox CoverOf(const std::string& path, int width, int height, bool flipX, bool flipY) const;
  // The pixels and runs of a texture made here by a cache that keeps them, or nullptr.
  const SpannedPixels* PixelsOf(SDL_Texture* texture) const;
  // Whether the picture's drawn size has changed too often for exact sizes.
  bool Animated(const std::string& path) const;

  std::size_t TextureCount() const { return textures_.size(); }
  // How many textures have been made so far.
  std::size_t MadeCount() const { return made_; }
  // Pictures asked for ahead and not yet drawn.
  std::size_t PendingCount() const { return pending_.size(); }
  void Clear();
  // Called once a frame: every kSweepFrames, lets go of the textures, turned pictures' upright
  // pixels and ready pictures asked for ahead that have gone unused for kUnusedFrames, and
  // hands the freed memory back to the system. Returns how many pictures were let go.
  std::size_t LetGoUnused();

  // The parts of a large ARGB8888 picture that hold every pixel which is not wholly
  // transparent, as runs of tiles that do not overlap; nothing when drawing it in parts would
  // not save much, so that it is drawn whole.
  static std::vector<PixelBox> InkedParts(const SDL_Surface& surface);
  // The largest rectangle of wholly opaque pixels of an ARGB8888 surface (the first found of
  // those as large), or nothing.
  static PixelBox LargestOpaque(const SDL_Surface& surface);
  // Pictures smaller than this are not worth knowing a cover of.
  static constexpr int kLeastCover = static_cast<int>(FrameDigest::kLeastCover);
  // The pixel size rasterised for an animated picture: rounded up to a step of 1/16 to 1/32.
  static int RoundedSize(int pixels);
  static constexpr std::size_t kMaxTextures = 2048;
  static constexpr std::size_t kMaxUprights = 256;
  // More exact sizes than this within kChurnFrames make a picture animated for good.
  static constexpr int kChurnSizes = 12;
  static constexpr std::uint64_t kChurnFrames = 30;
  // Five seconds at 60 frames a second: a panel closed and opened again soon finds its
  // pictures kept.
  static constexpr std::uint64_t kUnusedFrames = 300;
  static constexpr std::uint64_t kSweepFrames = 60;

 private:
  struct Source {
    std::string svg;
    Vec2 size{};
    bool ok = false;
    bool animated = false;
    std::uint64_t churnSince = 0;  // the frame the current count of new sizes started
    int churn = 0;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
    std::uint64_t lastFrame = 0;  // the frame it was last drawn in
  };
  struct KeptUpright {
    SDL_Surface* surface = nullptr;
    std::uint64_t lastFrame = 0;
  };
  struct Pending {
    std::shared_future<RasterisedPicture> job;
    std::uint64_t askedFrame = 0;
  };
  Source& Load(const std::string& path);
  bool CountNewSize(Source& source);
  SDL_Texture* Made(const std::string& path, Source& source, RasterisedPicture picture);
  SDL_Texture* TextureWithPixels(const SDL_Surface& surface, PixelRuns runs);
  void Forget(SDL_Texture* texture);
  SDL_Texture* Keep(std::string key, SDL_Texture* texture);
  SDL_Surface* Upright(const std::string& path, Source& source, int width, int height, bool flipX);
  void KeepUpright(std::string key, SDL_Surface* surface);
  std::optional<RasterisedPicture> TakePending(const std::string& key);
  static void FreeResult(std::shared_future<RasterisedPicture>& job);
  static std::string UprightKey(const std::string& path, bool exact, int width, int height,
                                bool flipX, bool flipY);
  static std::string TurnedKey(const std::string& path, int width, int height, bool flipX,
                               int turns);
  static void UprightKeyInto(std::string& key, const std::string& path, bool exact, int width,
                             int height, bool flipX, bool flipY);
  static void TurnedKeyInto(std::string& key, const std::string& path, int width, int height,
                            bool flipX, int turns);
  RasterQueue& Queue();
  void Evict();
  void ClearUprights();
  std::uint64_t Now() const;
  // Whether the texture or a picture asked for ahead is kept under the key, marking it used.
  bool Refresh(const std::string& key);

  World& world_;
  SDL_Renderer* renderer_ = nullptr;
  bool keepPixels_ = false;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<std::string, Entry> textures_;
  mutable std::string lookup_;  // the key of the last look-up
  // Untouched pixels of the pictures drawn turned, which each new angle is turned from.
  std::unordered_map<std::string, KeptUpright> uprights_;
  // Pictures being rasterised by the workers, by texture key.
  std::unordered_map<std::string, Pending> pending_;
  std::unordered_set<std::string> pendingUprights_;
  std::unordered_map<SDL_Texture*, std::vector<PixelBox>> inks_;
  std::unordered_map<SDL_Texture*, PixelBox> covers_;
  std::unordered_map<SDL_Texture*, SpannedPixels> pixels_;
  std::unique_ptr<RasterQueue> queue_;  // started at the first prefetch
  std::uint64_t useClock_ = 0;
  std::uint64_t swept_ = 0;  // the frame of the last sweep
  std::size_t made_ = 0;
};

}  // namespace engine
