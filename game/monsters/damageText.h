#pragma once

#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The damage number's text. When a number appears where others are still shown, its text moves
// to the first place of a small fan above the hit where it covers none of them, so that a
// crowd's or a boss's numbers stay readable instead of piling into one blob.
class damageText : public engine::Behaviour<damageText> {
 public:
  damageText();
  damageText(const damageText& other);
  damageText& operator=(const damageText&) = delete;
  ~damageText() override;

  engine::Handle<engine::GameObject> damagetext;

  // How many places the fan has; with all of them covered a number takes the least covered.
  static constexpr int kSpreadPlaces = 9;
  // The text's offset for a place, in the number's own units (a critical hit's larger number
  // spreads as much wider as it is scaled).
  static engine::Vec2 SpreadOffset(int place);
  int place() const { return place_; }

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(damagetext); }

 private:
  int place_ = 0;
  engine::Vec2 base_{};  // the text's own place in the number, before any spread
  bool based_ = false;
  bool listed_ = false;  // in damageTextRegistry
};

// The numbers of every world that are enabled (OnEnable called, OnDisable not since), so that a
// new one finds those shown without walking the whole scene (a pool of hundreds of objects) on
// each hit.
class damageTextRegistry {
 public:
  template <class Visit>
  static void ForEach(Visit&& visit) {
    const std::lock_guard lock(mutex_);
    for (const damageText* number : all_)
      visit(*number);
  }

 private:
  friend class damageText;
  static void Add(const damageText* number);
  static void Remove(const damageText* number);
  static inline std::mutex mutex_;
  static inline std::vector<const damageText*> all_;
};

}  // namespace game
