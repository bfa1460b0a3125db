/*
 * Writes the statistics page as three blocks of text, when it is shown and once a second after
 * that. Fill takes the totals from the day recorder and the best day from the save record, and
 * looks up each label by its language key. Without a recorder the totals come from a default
 * PlayStats, and without a record the best day is 0.
 */
#include "game/presentation/statsPage.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "game/common/Widgets.h"
#include "game/flow/dayRecorder.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

// The text key of each source's name, in the order of `damageSource`.
constexpr const char* kSourceKeys[kDamageSources] = {"srcsword", "srcstun", "srcarrow", "srcskill",
                                                     "srcshot",  "srcarea", "srcpetg",  "srcpets"};

// Hours, minutes and seconds as h:mm:ss.
std::string Clock(double seconds) {
  // Fractions are dropped before splitting: 3725.9 becomes 3725, shown as 1:02:05. The hours have
  // no upper limit and do not turn into days.
  const auto whole = static_cast<long long>(std::floor(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace

void statsPage::OnEnable() {
  refresh_ = 0.0f;
  Fill();
}

// The play time runs on while the page is open.
void statsPage::Update() {
  refresh_ += Time().UnscaledDeltaTime();
  if (refresh_ < 1.0f) return;
  refresh_ = 0.0f;
  Fill();
}

void statsPage::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(summary);
  map.Remap(damage);
  map.Remap(kills);
}

void statsPage::Fill() {
  engine::World& w = world();
  const std::string culture = Language(w);
  // Rounded down first, so a part of a point never shows as a whole one.
  const auto number = [&](double v) { return engine::FormatNumber(std::floor(v), "N0", culture); };
  const PlayStats stats = dayRecorder::instance ? dayRecorder::instance->Stats() : PlayStats{};
  const CurrentInfo* info = w.FindObjectOfType<CurrentInfo>();
  // The best day is entry 99 of the record's level list; a list too short to have that entry shows
  // 0.
  const int best = info && info->data.level.size() > 99 ? info->data.level[99] : 0;
  widgets::SetText(summary.get(), Localized(w, "statsdays") + ": " +
                                      number(static_cast<double>(stats.daysCleared)) + "\n" +
                                      Localized(w, "statsbest") + ": " + number(best) + "\n" +
                                      Localized(w, "statssummons") + ": " +
                                      number(static_cast<double>(stats.summons)) + "\n" +
                                      Localized(w, "statsplay") + ": " + Clock(stats.playSeconds));
  std::string bysource = Localized(w, "statsdamage");
  // One index reads both the name keys and the damage, so the two must stay in the same order.
  for (std::size_t i = 0; i < kDamageSources; ++i)
    bysource += "\n" + Localized(w, kSourceKeys[i]) + ": " + number(stats.damage[i]);
  widgets::SetText(damage.get(), bysource);
  std::string bykind = Localized(w, "statskills");
  // Kinds count from 1 and index the kills directly, so entry 0 is not shown and the array must
  // reach kMonsterKinds.
  for (int kind = 1; kind <= kMonsterKinds; ++kind)
    bykind += "\n" + Localized(w, "monster" + std::to_string(kind)) + ": " +
              number(static_cast<double>(stats.killsByKind[static_cast<std::size_t>(kind)]));
  widgets::SetText(kills.get(), bykind);
}

}  // namespace game
