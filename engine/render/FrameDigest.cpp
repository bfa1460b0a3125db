/*
 * Compares two frames' records of drawing calls and works out which rectangles of the screen must
 * be drawn again. Calls are paired by their position in the record, so both frames must add them
 * in the same order. HideCovered sets the flags that Redraw reads, so it has to run on a record
 * before that record is compared. Redraw collects changed boxes through Merge, which keeps the
 * areas from overlapping, and updates the shown record as it goes.
 */
#include "engine/render/FrameDigest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

// An empty box counts as nothing, so its position never stretches the result.
PixelBox PixelBox::Union(const PixelBox& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  const int x0 = std::min(x, o.x);
  const int y0 = std::min(y, o.y);
  return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
  const int x0 = std::max(x, o.x);
  const int y0 = std::max(y, o.y);
  const int x1 = std::min(x + w, o.x + o.w);
  const int y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Digest& Digest::Add(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (; size >= 8; p += 8, size -= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    Mix(word);
  }
  // Each call closes its own tail, so feeding "ab" then "c" differs from feeding "abc".
  if (size > 0) {
    // The length keeps a short tail apart from the same bytes followed by zeros.
    std::uint64_t word = static_cast<std::uint64_t>(size) << 56;
    std::memcpy(&word, p, size);
    Mix(word);
  }
  return *this;
}

void Digest::Mix(std::uint64_t word) {
  value_ ^= word;
  value_ *= 1099511628211ull;
  // Multiplying carries changes only towards higher bits; the shift brings them back down.
  value_ ^= value_ >> 29;
}

namespace {

// Adds a box to the areas, merging it with every area it touches.
void Merge(std::vector<PixelBox>& areas, PixelBox box) {
  if (box.Empty()) return;
  // The grown box may now reach areas already passed over, so the scan restarts after each merge;
  // the erase also invalidates the iterator.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      if (it->Overlaps(box)) {
        box = box.Union(*it);
        areas.erase(it);
        merged = true;
        break;
      }
    }
  }
  areas.push_back(box);
}

long long Pixels(const PixelBox& b) {
  return static_cast<long long>(b.w) * b.h;
}

// Merges the two areas whose union draws the fewest pixels that neither of them covers.
void MergeCheapestPair(std::vector<PixelBox>& areas) {
  std::size_t bestA = 0, bestB = 1;
  // Negative means no pair seen yet; areas that don't overlap can't give a negative waste. Two
  // 10x10 boxes side by side with a gap of 10 waste 300 - 100 - 100 = 100.
  long long bestWaste = -1;
  for (std::size_t a = 0; a < areas.size(); ++a) {
    for (std::size_t b = a + 1; b < areas.size(); ++b) {
      const long long waste =
          Pixels(areas[a].Union(areas[b])) - Pixels(areas[a]) - Pixels(areas[b]);
      if (bestWaste < 0 || waste < bestWaste) {
        bestWaste = waste;
        bestA = a;
        bestB = b;
      }
    }
  }
  const PixelBox merged = areas[bestA].Union(areas[bestB]);
  // bestB is the larger index, so erasing it first leaves bestA valid.
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestA));
  // The union may overlap a third area, so it goes back through Merge.
  Merge(areas, merged);
}

// How far the farthest edge of a box moved.
int Shift(const PixelBox& was, const PixelBox& is) {
  return std::max({std::abs(is.x - was.x), std::abs(is.y - was.y),
                   std::abs(is.x + is.w - was.x - was.w), std::abs(is.y + is.h - was.y - was.h)});
}

bool Touches(const std::vector<PixelBox>& areas, const PixelBox& box) {
  return std::any_of(areas.begin(), areas.end(),
                     [&](const PixelBox& a) { return a.Overlaps(box); });
}

bool Inside(const PixelBox& inner, const PixelBox& outer) {
  const PixelBox both = inner.Intersection(outer);
  return both.w == inner.w && both.h == inner.h;
}

}  // namespace

bool FrameDigest::Covers(PixelBox box) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cover.Empty() && Inside(box, c.cover); });
}

void FrameDigest::HideCovered(PixelBox screen) {
  std::vector<PixelBox> covers;  // of the calls after the one looked at
  for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
    const PixelBox seen = call->box.Intersection(screen);
    call->hidden = seen.Empty() || std::any_of(covers.begin(), covers.end(),
                                               [&](const PixelBox& c) { return Inside(seen, c); });
    // Added after the test, so a call never hides itself. Covers are tried singly: two that hide a
    // box only together leave it marked as seen.
    if (!call->cover.Empty()) covers.push_back(call->cover);
  }
}

std::vector<PixelBox> FrameDigest::Redraw(FrameDigest& shown, const FrameDigest& now,
                                          PixelBox screen) {
  if (shown.calls_.size() != now.calls_.size()) {
    shown = now;
    return {screen};
  }
  std::vector<PixelBox> areas;
  std::vector<std::size_t> waiting;
  const auto draw = [&](std::size_t i) {
    // The old box is drawn too, to clear what the call left there.
    Merge(areas, shown.calls_[i].box.Intersection(screen));
    Merge(areas, now.calls_[i].box.Intersection(screen));
    // The copied record has age 0, so the count of frames restarts.
    shown.calls_[i] = now.calls_[i];
  };
  for (std::size_t i = 0; i < now.calls_.size(); ++i) {
    Call& was = shown.calls_[i];
    const Call& is = now.calls_[i];
    ++was.age;
    if (was.hidden && is.hidden) {
      was = is;
      continue;
    }
    if (was.hidden != is.hidden) {
      draw(i);
      continue;
    }
    const bool moved = was.box.x != is.box.x || was.box.y != is.box.y || was.box.w != is.box.w ||
                       was.box.h != is.box.h;
    if (was.digest == is.digest && !moved) continue;
    const int shift = Shift(was.box, is.box);
    // A shift of 1 is drawn at age 1, waits at ages 2 and 3, and is drawn at age 4. While it waits
    // the shown record keeps the old box, so the shift adds up from what is on screen.
    const bool creeps = moved && shift <= kCreepPixels &&
                        static_cast<std::uint32_t>(2 * shift) <= was.age && was.age < kCreepFrames;
    if (creeps) {
      waiting.push_back(i);
    } else {
      draw(i);
    }
  }
  // A waiting call that an area touches is drawn there anyway, so it is drawn whole; merging
  // areas may make them touch more.
  for (bool more = true; more;) {
    more = false;
    // Repeated on every pass because drawing waiting calls can add areas; the last pass draws
    // none, so the limit holds on return.
    while (areas.size() > kMostAreas)
      MergeCheapestPair(areas);
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (Touches(areas, shown.calls_[*it].box) || Touches(areas, now.calls_[*it].box)) {
        draw(*it);
        it = waiting.erase(it);
        more = true;
      } else {
        ++it;
      }
    }
  }
  return areas;
}

}  // namespace engine
