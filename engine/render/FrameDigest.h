#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

// A rectangle of whole output pixels.
struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Overlaps(const PixelBox& o) const {
    return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  PixelBox Union(const PixelBox& o) const;
  PixelBox Intersection(const PixelBox& o) const;
};

// Adds to `out` the parts of `box` outside `hole`: up to four boxes that do not overlap.
void CutAway(const PixelBox& box, const PixelBox& hole, std::vector<PixelBox>& out);

// What a frame would draw, call by call: for each drawing call a digest of everything that
// decides its pixels and the box of pixels it may touch. Two frames with equal records draw the
// same picture; where they differ, only the boxes of the calls that differ need drawing again.
class FrameDigest {
 public:
  struct Call {
    std::uint64_t digest = 0;
    PixelBox box;
    std::uint32_t age = 0;  // in the record of the screen: frames since it was drawn this way
    PixelBox cover{};       // the pixels it makes wholly opaque, if any
    bool hidden = false;    // see HideCovered
    // Whether its cover is large enough to look for what lies under it.
    bool Covering() const;
  };
  // Covers of fewer pixels hide too little to be worth looking under.
  static constexpr long long kLeastCover = 128 * 128;

  void Add(std::uint64_t digest, PixelBox box, PixelBox cover = {}) {
    calls_.push_back({digest, box, 0, cover});
  }
  // Marks the calls that leave nothing to see on a screen of `screen`: those whose pixels there
  // a later call covers opaquely (with a cover of kLeastCover pixels or more), and those that
  // fall wholly off it. A frame need not draw them,
  // nor make their pictures first.
  void HideCovered(PixelBox screen);
  // Whether a call covers all of `box` with opaque pixels.
  bool Covers(PixelBox box) const;
  void Append(const FrameDigest& other) {
    calls_.insert(calls_.end(), other.calls_.begin(), other.calls_.end());
  }
  void Clear() { calls_.clear(); }
  const std::vector<Call>& calls() const { return calls_; }

  // The areas to draw again to bring a screen showing `shown` to `now`, on a screen of
  // `screen`, and `shown` becomes what the screen shows once they are drawn: nothing to draw
  // when the records are equal, else the boxes of the calls that changed (as they were and as
  // they are), merged into at most kMostAreas rectangles that do not overlap. The calls of the
  // two records are paired by their digests in order, so that calls come or gone (a damage
  // number, a monster) change only their own boxes; calls left between two pairs are paired one
  // to one where there are as many on both sides. A call that only creeps (its box moved by at
  // most kCreepPixels, at half a pixel a frame or slower) waits until kCreepFrames frames after
  // it was last drawn, unless an area drawn sooner touches it: slow scenery moves in steps of a
  // pixel or two, not on every frame. A call hidden in both records needs no drawing; one that
  // was hidden and shows now (or the other way) is drawn. What changed under the opaque cover
  // of a later call that shows as it did (a panel) is not drawn; areas cut round such covers
  // may be more than kMostAreas.
  static std::vector<PixelBox> Redraw(FrameDigest& shown, const FrameDigest& now, PixelBox screen);
  static constexpr std::size_t kMostAreas = 8;
  static constexpr int kCreepPixels = 2;
  static constexpr std::uint32_t kCreepFrames = 4;

 private:
  std::vector<Call> calls_;
};

// A 64-bit digest of the bytes of the values fed to it, eight at a time.
class Digest {
 public:
  Digest() = default;
  // A digest that is off takes nothing in: a call that is only drawn needs none.
  explicit Digest(bool on) : on_(on) {}
  Digest& Add(const void* bytes, std::size_t size) { return on_ ? AddBytes(bytes, size) : *this; }
  Digest& Add(std::string_view text) { return Add(text.data(), text.size()); }
  // The same as Add of the value's bytes, worked out in place for a value of a word or less.
  template <class T>
  Digest& Value(const T& value) {
    if (!on_) return *this;
    if constexpr (sizeof value < 8) {
      std::uint64_t word = static_cast<std::uint64_t>(sizeof value) << 56;
      std::memcpy(&word, &value, sizeof value);
      Mix(word);
      return *this;
    } else if constexpr (sizeof value == 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, &value, 8);
      Mix(word);
      return *this;
    } else {
      return Add(&value, sizeof value);
    }
  }
  std::uint64_t value() const { return value_; }

 private:
  Digest& AddBytes(const void* bytes, std::size_t size);
  void Mix(std::uint64_t word) {
    value_ ^= word;
    value_ *= 1099511628211ull;
    value_ ^= value_ >> 29;
  }

  std::uint64_t value_ = 1469598103934665603ull;
  bool on_ = true;
};

}  // namespace engine
