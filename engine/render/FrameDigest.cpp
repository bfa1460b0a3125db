#include "engine/render/FrameDigest.h"

#include <algorithm>

namespace engine {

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
  for (std::size_t i = 0; i < size; ++i) {
    value_ ^= p[i];
    value_ *= 1099511628211ull;
  }
  return *this;
}

namespace {

// Adds a box to the areas, merging it with every area it touches.
void Merge(std::vector<PixelBox>& areas, PixelBox box) {
  if (box.Empty()) return;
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

}  // namespace

std::vector<PixelBox> FrameDigest::Changed(const FrameDigest& before, const FrameDigest& now,
                                           PixelBox screen) {
  if (before.calls_.size() != now.calls_.size()) return {screen};
  std::vector<PixelBox> areas;
  for (std::size_t i = 0; i < now.calls_.size(); ++i) {
    const Call& was = before.calls_[i];
    const Call& is = now.calls_[i];
    if (was.digest == is.digest && was.box.x == is.box.x && was.box.y == is.box.y &&
        was.box.w == is.box.w && was.box.h == is.box.h)
      continue;
    Merge(areas, was.box.Intersection(screen));
    Merge(areas, is.box.Intersection(screen));
  }
  if (areas.size() > kMostAreas) {
    PixelBox all;
    for (const PixelBox& a : areas)
      all = all.Union(a);
    return {all};
  }
  return areas;
}

}  // namespace engine
