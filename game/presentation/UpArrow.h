#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

// The red arrow on an item card that says "this can be levelled up now". The card's kind is the
// number after the first seven characters of the arrow's own name ("UpArrow12" is kind 12). It
// follows one hub event; the level-ups raise it after each success, so every sibling refreshes.
// `Rule` (the derived arrow's) reads the record: Rule(record, kind) is true when it shows.
template <class Arrow>
class UpArrowOf : public engine::Behaviour<Arrow> {
 public:
  void Awake() override {
    kind_ = KindOf(this->gameObject().name());
    if (eventManger::instance)
      Arrow::EventOf(*eventManger::instance).Add(this, [this](const std::string& check) {
        UpArrow(check);
      });
    UpArrow("check");
  }
  void OnDestroy() override {
    if (eventManger::instance) Arrow::EventOf(*eventManger::instance).Remove(this);
  }

  // Shows or hides the arrow by its rule; the argument is always "check".
  void UpArrow(const std::string&) {
    const gameManger* gm = gameManger::instance.get();
    const bool on = kind_ >= 0 && gm && gm->saveInfo &&
                    Arrow::Rule(gm->saveInfo->data, static_cast<std::size_t>(kind_));
    this->gameObject().SetActive(on);
  }

  static int KindOf(const std::string& name) {
    int kind = -1;
    if (name.size() <= 7) return kind;
    const char* first = name.data() + 7;
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), kind);
    return error == std::errc() && end == name.data() + name.size() ? kind : -1;
  }

 protected:
  // Levels are paid from `held` when it reaches `cost`, for an item that is `owned`.
  template <class Held>
  static bool Affordable(const std::vector<bool>& owned, const std::vector<Held>& held,
                         const std::vector<std::int32_t>& cost, std::size_t i) {
    return i < owned.size() && i < held.size() && i < cost.size() && owned[i] && held[i] >= cost[i];
  }

 private:
  int kind_ = -1;
};

}  // namespace game
