#include "game/monsters/damageText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"

namespace game {

namespace {

// The box a number's text covers, in world units, from its length and size: a bold digit is
// about 0.7 of the size wide and 0.8 of it high.
struct Box {
  engine::Vec2 centre{};
  engine::Vec2 half{};
};

engine::Vec2 HalfSize(const engine::GameObject& text, float scale) {
  const auto* drawn = text.GetComponent<engine::TextRenderer>();
  const float size = drawn ? drawn->fontSize : 0.45f;
  const float chars = drawn ? static_cast<float>(std::max<std::size_t>(drawn->text.size(), 1)) : 3;
  return {0.35f * size * chars * scale, 0.4f * size * scale};
}

// How far apart two boxes are, in units of their own size: 1 or more when they do not overlap.
float Apart(const Box& a, const Box& b) {
  const float x = std::fabs(a.centre.x - b.centre.x) / std::max(a.half.x + b.half.x, 1e-4f);
  const float y = std::fabs(a.centre.y - b.centre.y) / std::max(a.half.y + b.half.y, 1e-4f);
  return std::max(x, y);
}

}  // namespace

damageText::damageText() = default;

// A copy starts disabled, out of the registry, whatever its original is.
damageText::damageText(const damageText& other)
    : engine::Behaviour<damageText>(other),
      damagetext(other.damagetext),
      place_(other.place_),
      base_(other.base_),
      based_(other.based_) {}

damageText::~damageText() {
  if (listed_) damageTextRegistry::Remove(this);
}

void damageText::OnDisable() {
  if (listed_) damageTextRegistry::Remove(this);
  listed_ = false;
}

void damageTextRegistry::Add(const damageText* number) {
  const std::lock_guard lock(mutex_);
  all_.push_back(number);
}

void damageTextRegistry::Remove(const damageText* number) {
  const std::lock_guard lock(mutex_);
  if (const auto it = std::find(all_.begin(), all_.end(), number); it != all_.end()) {
    *it = all_.back();
    all_.pop_back();
  }
}

// The first place is the hit itself; the others rise in rows of two, one to each side, each
// row one line of digits above the last.
engine::Vec2 damageText::SpreadOffset(int place) {
  constexpr float kSide = 0.5f;
  constexpr float kRow = 0.38f;
  const int p = ((place % kSpreadPlaces) + kSpreadPlaces) % kSpreadPlaces;
  if (p == 0) return {0.0f, 0.0f};
  const int row = (p + 1) / 2;
  return {p % 2 == 1 ? kSide : -kSide, static_cast<float>(row) * kRow};
}

// Takes the first place of the fan whose text overlaps no number shown now, or, when every
// place overlaps one, the place that overlaps least.
void damageText::OnEnable() {
  if (!listed_) damageTextRegistry::Add(this);
  listed_ = true;
  if (!damagetext || damagetext.get() == &gameObject()) return;
  engine::Transform& text = damagetext->transform();
  if (!based_) {
    base_ = text.LocalPosition();
    based_ = true;
  }
  // The numbers shown are the scene's root objects' own (an object's first number), as the
  // pool keeps them; their order does not change the nearest.
  std::vector<Box> shown;
  damageTextRegistry::ForEach([&](const damageText& other) {
    if (&other == this || &other.world() != &world() || !other.isActiveAndEnabled() ||
        !other.damagetext || other.gameObject().parent() != nullptr ||
        other.gameObject().GetComponent<damageText>() != &other)
      return;
    const float scale = std::fabs(other.transform().LossyScale().y);
    shown.push_back({other.damagetext->transform().Position(), HalfSize(*other.damagetext, scale)});
  });
  const float scale = std::fabs(transform().LossyScale().y);
  const engine::Vec2 half = HalfSize(*damagetext, scale);
  float best = -1.0f;
  for (int p = 0; p < kSpreadPlaces; ++p) {
    const Box mine{transform().Position() + (base_ + SpreadOffset(p)) * scale, half};
    // A place no farther from its nearest than the best so far cannot be taken: the rest of
    // the numbers need not be looked at (the best is below 1 then, so the fan goes on).
    float nearest = std::numeric_limits<float>::max();
    for (const Box& other : shown) {
      nearest = std::min(nearest, Apart(mine, other));
      if (nearest <= best) break;
    }
    if (nearest > best) {
      best = nearest;
      place_ = p;
    }
    if (nearest >= 1.0f) break;
  }
  text.SetLocalPosition(base_ + SpreadOffset(place_));
}

}  // namespace game
