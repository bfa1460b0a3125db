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

void CutAway(const PixelBox& box, const PixelBox& hole, std::vector<PixelBox>& out) {
  if (box.Empty()) return;
  if (!box.Overlaps(hole)) {
    out.push_back(box);
    return;
  }
  const int x1 = box.x + box.w, y1 = box.y + box.h;
  const int hx0 = std::max(box.x, hole.x), hy0 = std::max(box.y, hole.y);
  const int hx1 = std::min(x1, hole.x + hole.w), hy1 = std::min(y1, hole.y + hole.h);
  if (hy0 > box.y) out.push_back({box.x, box.y, box.w, hy0 - box.y});
  if (hy1 < y1) out.push_back({box.x, hy1, box.w, y1 - hy1});
  if (hx0 > box.x) out.push_back({box.x, hy0, hx0 - box.x, hy1 - hy0});
  if (hx1 < x1) out.push_back({hx1, hy0, x1 - hx1, hy1 - hy0});
}

Digest& Digest::AddBytes(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (; size >= 8; p += 8, size -= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    Mix(word);
  }
  if (size > 0) {
    // The length keeps a short tail apart from the same bytes followed by zeros.
    std::uint64_t word = static_cast<std::uint64_t>(size) << 56;
    std::memcpy(&word, p, size);
    Mix(word);
  }
  return *this;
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

bool FrameDigest::Call::Covering() const {
  return Pixels(cover) >= kLeastCover;
}

void FrameDigest::HideCovered(PixelBox screen) {
  std::vector<PixelBox> covers;  // of the calls after the one looked at, none inside another
  for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
    const PixelBox seen = call->box.Intersection(screen);
    const auto inside = [&](const PixelBox& box) {
      return std::any_of(covers.begin(), covers.end(),
                         [&](const PixelBox& c) { return Inside(box, c); });
    };
    call->hidden = seen.Empty() || inside(seen);
    if (call->Covering() && !inside(call->cover)) covers.push_back(call->cover);
  }
}

namespace {

using Call = FrameDigest::Call;

// For each call of `is`, the index of the call of `was` it continues, or -1 for a new one. Calls
// with equal digests are paired, as many as keep the order of both records (a new damage
// number, a monster gone, shift the rest without changing them); between two such pairs, runs
// of the same length are paired one to one (what moved or changed in between).
std::vector<std::ptrdiff_t> Pair(const std::vector<Call>& was, const std::vector<Call>& is) {
  std::vector<std::pair<std::uint64_t, std::size_t>> byDigest(was.size());
  for (std::size_t i = 0; i < was.size(); ++i)
    byDigest[i] = {was[i].digest, i};
  std::sort(byDigest.begin(), byDigest.end());
  // Equal digests pair in order: `taken` counts those used from the first of each digest.
  std::vector<std::size_t> taken(byDigest.size(), 0);
  std::vector<std::ptrdiff_t> same(is.size(), -1);
  for (std::size_t j = 0; j < is.size(); ++j) {
    const auto first = std::lower_bound(byDigest.begin(), byDigest.end(),
                                        std::pair<std::uint64_t, std::size_t>{is[j].digest, 0});
    if (first == byDigest.end() || first->first != is[j].digest) continue;
    const auto k = static_cast<std::size_t>(first - byDigest.begin());
    const std::size_t next = k + taken[k];
    if (next >= byDigest.size() || byDigest[next].first != is[j].digest) continue;
    same[j] = static_cast<std::ptrdiff_t>(byDigest[next].second);
    ++taken[k];
  }
  // The longest run of those pairs in the order of both records.
  std::vector<std::size_t> tails;  // for each length, the call of `is` ending the best run
  std::vector<std::ptrdiff_t> before(is.size(), -1);
  for (std::size_t j = 0; j < is.size(); ++j) {
    if (same[j] < 0) continue;
    const auto at = std::lower_bound(tails.begin(), tails.end(), same[j],
                                     [&](std::size_t t, std::ptrdiff_t v) { return same[t] < v; });
    if (at != tails.begin()) before[j] = static_cast<std::ptrdiff_t>(*(at - 1));
    if (at == tails.end()) {
      tails.push_back(j);
    } else {
      *at = j;
    }
  }
  std::vector<std::ptrdiff_t> from(is.size(), -1);
  for (std::ptrdiff_t j = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); j >= 0;
       j = before[static_cast<std::size_t>(j)])
    from[static_cast<std::size_t>(j)] = same[static_cast<std::size_t>(j)];
  std::ptrdiff_t lastWas = -1, lastIs = -1;
  for (std::size_t j = 0; j <= is.size(); ++j) {
    if (j < is.size() && from[j] < 0) continue;
    const std::ptrdiff_t nextWas =
        j < is.size() ? from[j] : static_cast<std::ptrdiff_t>(was.size());
    const std::ptrdiff_t gap = static_cast<std::ptrdiff_t>(j) - lastIs - 1;
    if (gap > 0 && nextWas - lastWas - 1 == gap) {
      for (std::ptrdiff_t k = 1; k <= gap; ++k)
        from[static_cast<std::size_t>(lastIs + k)] = lastWas + k;
    }
    lastWas = nextWas;
    lastIs = static_cast<std::ptrdiff_t>(j);
  }
  return from;
}

}  // namespace

std::vector<PixelBox> FrameDigest::Redraw(FrameDigest& shown, const FrameDigest& now,
                                          PixelBox screen) {
  const std::vector<Call>& was = shown.calls_;
  const std::vector<Call>& is = now.calls_;
  const std::vector<std::ptrdiff_t> from = Pair(was, is);
  // What the screen will show, call by call: the calls of `now`, but those that wait or did
  // not change as they were drawn.
  std::vector<Call> next(is.size());
  std::vector<bool> drawn(is.size(), false);
  std::vector<std::size_t> waiting;
  // The opaque parts of calls that show as they did: what lies under them needs no drawing.
  struct Cover {
    PixelBox box;
    std::size_t at;  // the call's place in `now`
  };
  std::vector<Cover> covers;
  for (std::size_t j = 0; j < is.size(); ++j) {
    const Call& call = is[j];
    next[j] = call;
    if (from[j] < 0) {
      // New: a hidden one shows nothing, and what hides it is drawn if it changed.
      drawn[j] = !call.hidden;
      continue;
    }
    Call old = was[static_cast<std::size_t>(from[j])];
    ++old.age;
    if (old.hidden && call.hidden) continue;
    if (old.hidden != call.hidden) {
      drawn[j] = true;
      continue;
    }
    const bool moved = old.box.x != call.box.x || old.box.y != call.box.y ||
                       old.box.w != call.box.w || old.box.h != call.box.h;
    if (old.digest == call.digest && !moved) {
      // The same call draws the same pixels, whether or not its cover was known when it was
      // drawn (its picture not made yet).
      if (call.Covering() && !call.hidden) covers.push_back({call.cover, j});
      next[j].age = old.age;
      continue;
    }
    const int shift = Shift(old.box, call.box);
    const bool creeps = moved && shift <= kCreepPixels &&
                        static_cast<std::uint32_t>(2 * shift) <= old.age && old.age < kCreepFrames;
    if (creeps) {
      waiting.push_back(j);
      next[j] = old;
    } else {
      drawn[j] = true;
    }
  }
  std::vector<PixelBox> areas;
  std::vector<PixelBox> pieces;  // every part drawn again
  // Draws a box again where no cover of a call from `at` on lies over it.
  std::vector<PixelBox> parts, cut;
  const auto redraw = [&](const PixelBox& box, std::size_t at) {
    const PixelBox seen = box.Intersection(screen);
    if (seen.Empty()) return;
    parts.assign(1, seen);
    // The covers are in the order of their calls.
    const auto first = std::lower_bound(covers.begin(), covers.end(), at,
                                        [](const Cover& c, std::size_t a) { return c.at < a; });
    for (auto c = first; c != covers.end() && !parts.empty(); ++c) {
      if (!seen.Overlaps(c->box)) continue;
      cut.clear();
      for (const PixelBox& p : parts)
        CutAway(p, c->box, cut);
      parts.swap(cut);
    }
    for (const PixelBox& p : parts) {
      Merge(areas, p);
      pieces.push_back(p);
    }
  };
  // Both as it was and as it is, under what lies over it in either record: the calls paired
  // keep their order.
  const auto draw = [&](std::size_t j) {
    if (from[j] >= 0) redraw(was[static_cast<std::size_t>(from[j])].box, j + 1);
    redraw(is[j].box, j + 1);
    next[j] = is[j];
  };
  for (std::size_t j = 0; j < is.size(); ++j)
    if (drawn[j]) draw(j);
  // The calls gone, under the covers of the calls after them.
  std::vector<bool> continued(was.size(), false);
  for (const std::ptrdiff_t f : from)
    if (f >= 0) continued[static_cast<std::size_t>(f)] = true;
  std::size_t after = 0;  // the first call of `now` continuing one after the call gone
  for (std::size_t i = 0; i < was.size(); ++i) {
    if (continued[i] || was[i].hidden) continue;
    while (after < is.size() && from[after] <= static_cast<std::ptrdiff_t>(i))
      ++after;
    redraw(was[i].box, after);
  }
  // A waiting call that an area touches is drawn there anyway, so it is drawn whole; merging
  // areas may make them touch more.
  for (bool more = true; more;) {
    more = false;
    while (areas.size() > kMostAreas)
      MergeCheapestPair(areas);
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (Touches(areas, next[*it].box) || Touches(areas, is[*it].box)) {
        draw(*it);
        it = waiting.erase(it);
        more = true;
      } else {
        ++it;
      }
    }
  }
  // Merging may have taken in covered parts where nothing over the cover changed either: each
  // cover keeps of the areas only what was drawn again over it.
  for (const Cover& c : covers) {
    if (!Touches(areas, c.box)) continue;
    std::vector<PixelBox> over;
    for (const PixelBox& p : pieces)
      if (p.Overlaps(c.box)) Merge(over, p.Intersection(c.box));
    std::vector<PixelBox> cut;
    for (const PixelBox& a : areas) {
      CutAway(a, c.box, cut);
      for (const PixelBox& o : over)
        if (o.Overlaps(a)) cut.push_back(o.Intersection(a));
    }
    areas.swap(cut);
  }
  shown.calls_ = std::move(next);
  return areas;
}

}  // namespace engine
