#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The damage number's text. When a number appears where others are still shown, its text moves
// to the first place of a small fan above the hit where it covers none of them, so that a
// crowd's or a boss's numbers stay readable instead of piling into one blob.
class damageText : public engine::Behaviour<damageText> {
 public:
  engine::Handle<engine::GameObject> damagetext;

  // How many places the fan has; with all of them covered a number takes the least covered.
  static constexpr int kSpreadPlaces = 9;
  // The text's offset for a place, in the number's own units (a critical hit's larger number
  // spreads as much wider as it is scaled).
  static engine::Vec2 SpreadOffset(int place);
  int place() const { return place_; }

  void OnEnable() override;
  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(damagetext); }

 private:
  int place_ = 0;
  engine::Vec2 base_{};  // the text's own place in the number, before any spread
  bool based_ = false;
};

}  // namespace game
