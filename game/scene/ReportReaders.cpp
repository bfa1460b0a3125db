/*
 * Creates the day report's components from content and publishes their figures to the state dump.
 * The two entry points belong to different moments: the readers are registered before a scene is
 * built, while the figures are added afterwards, since they look up the finished objects. The
 * callbacks then compute their JSON anew on each call, combining the recorder's totals with the
 * health lost by monsters still on the field.
 */
#include "game/scene/ReportReaders.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/flow/dayRecorder.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/presentation/dayReportPanel.h"
#include "game/presentation/statsPage.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

using readers::ObjectRef;

// Paths from the scene root; they must match the names in the scene's content, or the panels are
// dumped as closed.
constexpr const char* kPanel = "Overlay/DayReport/Panel";
constexpr const char* kStatsPage = "Overlay/StatsPanel";

// Gives null both when the path leads nowhere and when the object lacks the component.
template <class T>
T* ComponentAt(engine::World& world, const char* path) {
  engine::GameObject* object = world.Find(path);
  return object ? object->GetComponent<T>() : nullptr;
}

// A null object or one without a text component reads as an empty string.
std::string TextOf(const engine::GameObject* object) {
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

// The health the day's monsters still on the field have lost, by their own account.
double LiveLoss(const spawnManger* spawner, int serial) {
  double lost = 0.0;
  // Without a spawner there are no live monsters to count, and the recorded loss stands alone.
  if (!spawner) return lost;
  for (const auto& m : spawner->spawnObjList) {
    const monster* unit = m ? m->GetComponent<monster>() : nullptr;
    // Monsters belonging to another day's report are skipped, so the running and the last report
    // do not count each other's.
    if (!unit || unit->reportDay != serial) continue;
    // Health below 1 counts as none left: from a start of 100, 35 left adds 65, while 0.4 left
    // adds the full 100.
    lost += unit->MhpStart - (unit->MhpByHits < 1.0f ? 0.0f : unit->MhpByHits);
  }
  return lost;
}

ordered_json Figures(const DayReport* report, const spawnManger* spawner) {
  // Becomes a JSON null, so the dump keeps the key even when there is no such report.
  if (!report) return nullptr;
  ordered_json damage = ordered_json::object();
  for (std::size_t i = 0; i < kDamageSources; ++i) {
    const auto source = static_cast<damageSource>(i);
    damage[std::string(SourceName(source))] = {{"damage", report->damage[i]},
                                               {"status", report->statusDamage[i]},
                                               {"share", report->Share(source)},
                                               {"kills", report->kills[i]}};
  }
  // Nested by source and then by currency, with zero amounts included, so the set of keys is the
  // same for each report.
  ordered_json earned = ordered_json::object();
  for (std::size_t f = 0; f < kEarnSources; ++f) {
    ordered_json by = ordered_json::object();
    for (std::size_t k = 0; k < kCurrencies; ++k)
      by[std::string(CurrencyName(static_cast<currency>(k)))] = report->earned[f][k];
    earned[std::string(EarnName(static_cast<earnSource>(f)))] = std::move(by);
  }
  // monstersHealthLost adds the live monsters' share to the recorded one, so it can change between
  // two dumps while monsters of that day are on the field.
  return {{"serial", report->serial},
          {"day", report->day},
          {"ended", report->ended},
          {"cleared", report->cleared},
          {"damage", std::move(damage)},
          {"totalDamage", report->TotalDamage()},
          {"kills", report->TotalKills()},
          {"earned", std::move(earned)},
          {"gold", report->Earned(currency::gold)},
          {"runes", report->Earned(currency::runes)},
          {"jewels", report->Earned(currency::jewels)},
          {"monstersHealthLost", report->healthLost + LiveLoss(spawner, report->serial)},
          {"castleHealth", report->castleHealth}};
}

}  // namespace

void RegisterReportReaders(PrefabBuilder& b) {
  b.Register("dayRecorder",
             [](engine::GameObject& o, const json&, Context&) { o.AddComponent<dayRecorder>(); });
  b.Register("dayReportPanel", [](engine::GameObject& o, const json& s, Context& c) {
    auto& panel = o.AddComponent<dayReportPanel>();
    ObjectRef(c, s, "title", panel.title);
    ObjectRef(c, s, "rows", panel.rows);
    ObjectRef(c, s, "kills", panel.kills);
    ObjectRef(c, s, "gold", panel.gold);
    ObjectRef(c, s, "chart", panel.chart);
    ObjectRef(c, s, "none", panel.none);
  });
  b.Register("statsPage", [](engine::GameObject& o, const json& s, Context& c) {
    auto& page = o.AddComponent<statsPage>();
    ObjectRef(c, s, "summary", page.summary);
    ObjectRef(c, s, "damage", page.damage);
    ObjectRef(c, s, "kills", page.kills);
  });
}

// Call it once the scene exists: recorder, spawner and panels are looked up here a single time,
// and ones created later are not picked up.
void AddReportFigures(engine::World& world) {
  dayRecorder* recorder = world.FindObjectOfType<dayRecorder>();
  // The recorder owns all three entries, so without it none is added.
  if (!recorder) return;
  // May be empty, in which case the live loss is 0. The recorder is captured as a plain pointer
  // instead, so these callbacks must not run after it is gone.
  const engine::Handle<spawnManger> spawner(world.FindObjectOfType<spawnManger>());
  world.liveFigures().Add(*recorder, "report", [recorder, spawner](ordered_json& out) {
    out = Figures(recorder->Running(), spawner.get());
  });
  world.liveFigures().Add(*recorder, "lastReport", [recorder, spawner](ordered_json& out) {
    out = Figures(recorder->Last(), spawner.get());
  });
  const engine::Handle<dayReportPanel> panel(ComponentAt<dayReportPanel>(world, kPanel));
  const engine::Handle<statsPage> page(ComponentAt<statsPage>(world, kStatsPage));
  world.liveFigures().Add(*recorder, "reportPanels", [panel, page](ordered_json& out) {
    const auto shown = [](const engine::GameObject* o) { return o && o->activeInHierarchy(); };
    // A missing panel gives false and an empty title, so the keys are present in scenes without
    // these pages too.
    out = {{"reportOpen", panel && shown(&panel->gameObject())},
           {"reportTitle", panel ? TextOf(panel->title.get()) : ""},
           {"statsOpen", page && shown(&page->gameObject())}};
  });
}

}  // namespace game
