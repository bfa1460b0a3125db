#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The statistics page of the options: the save record's days, the totals' file's damage by
// source, summons, kills by monster kind and time played.
class statsPage : public engine::Behaviour<statsPage> {
 public:
  static constexpr int kMonsterKinds = 12;  // codex numbers 1 to 12

  engine::Handle<engine::GameObject> summary;  // days, best day, summons, play time
  engine::Handle<engine::GameObject> damage;
  engine::Handle<engine::GameObject> kills;

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

 private:
  void Fill();

  float refresh_ = 0.0f;
};

}  // namespace game
