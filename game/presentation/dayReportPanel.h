#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/flow/DayReport.h"

namespace game {

// The report of the last day that ended, cleared or lost: a bar per source with its damage and
// share (the burn and poison part darker inside it), the killing blows, what the day earned and
// the castle's health through the day. It only shows figures: opening it pauses nothing.
class dayReportPanel : public engine::Behaviour<dayReportPanel> {
 public:
  engine::Handle<engine::GameObject> title;
  // One child per source in the order of `damageSource`, each with "Bar" and "Status" (filled
  // images), "Value" and "Kills" (texts).
  engine::Handle<engine::GameObject> rows;
  engine::Handle<engine::GameObject> kills;
  engine::Handle<engine::GameObject> gold;
  // Columns of vertically filled images, one per second of the day.
  engine::Handle<engine::GameObject> chart;
  engine::Handle<engine::GameObject> none;  // shown while no day has ended

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  // Whole percents of each source that add up to 100 on a day with damage: the largest
  // remainders get the points the rounding down left over.
  static std::array<int, kDamageSources> RoundedShares(const DayReport& report);

 private:
  void Fill();
  void FillRows(const DayReport& report);
  void FillChart(const DayReport& report);

  float refresh_ = 0.0f;
};

}  // namespace game
