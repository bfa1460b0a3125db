/*
 * Fills the report panel from the day recorder's last report, once when the panel is shown and
 * again every half second while it stays open. Fill writes the texts itself and hands the same
 * report to FillRows and FillChart, which set image fills. With no report yet, an empty one goes
 * through the same two methods.
 */
#include "game/presentation/dayReportPanel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Image.h"
#include "game/common/Widgets.h"
#include "game/flow/dayRecorder.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

// Late coins and hits on the last day's monsters still count for it while the panel is open.
constexpr float kRefresh = 0.5f;

// A missing object or one without an image is skipped, so a row may lack a bar.
void SetFill(engine::GameObject* object, float amount) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->SetFillAmount(amount);
}

}  // namespace

// Each share is rounded down, then the points still missing from 100 go one each to the largest
// remainders. Three sources with equal damage get 33 each, 99 in all, and the first of them is
// raised to 34. A day without damage gives all zeros.
std::array<int, kDamageSources> dayReportPanel::RoundedShares(const DayReport& report) {
  std::array<int, kDamageSources> shares{};
  const double total = report.TotalDamage();
  if (total <= 0.0) return shares;
  std::array<double, kDamageSources> rest{};
  int given = 0;
  for (std::size_t i = 0; i < kDamageSources; ++i) {
    const double exact = report.damage[i] / total * 100.0;
    shares[i] = static_cast<int>(std::floor(exact));
    rest[i] = exact - shares[i];
    given += shares[i];
  }
  std::array<std::size_t, kDamageSources> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so equal remainders keep the source order and the same report gives the same percents
  // at every refresh.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rest[a] > rest[b]; });
  // Every remainder is below 1, so fewer points are left over than there are sources and no source
  // needs a second one.
  for (std::size_t k = 0; given < 100 && k < kDamageSources; ++k, ++given)
    shares[order[k]] += 1;
  return shares;
}

void dayReportPanel::OnEnable() {
  refresh_ = 0.0f;
  Fill();
}

void dayReportPanel::Update() {
  // Unscaled time, so the pace of the refresh does not follow the game's time scale.
  refresh_ += Time().UnscaledDeltaTime();
  if (refresh_ < kRefresh) return;
  refresh_ = 0.0f;
  Fill();
}

void dayReportPanel::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(title);
  map.Remap(rows);
  map.Remap(kills);
  map.Remap(gold);
  map.Remap(chart);
  map.Remap(none);
}

void dayReportPanel::Fill() {
  const DayReport* report = dayRecorder::instance ? dayRecorder::instance->Last() : nullptr;
  if (none) none->SetActive(!report);
  if (!report) {
    widgets::SetText(title.get(), Localized(world(), "reporttitle"));
    widgets::SetText(kills.get(), "");
    widgets::SetText(gold.get(), "");
    // The empty report sets every bar and column back to zero instead of leaving old figures
    // standing.
    FillRows(DayReport{});
    FillChart(DayReport{});
    return;
  }
  const std::string culture = Language(world());
  const std::string day = std::to_string(report->day);
  const std::string word = Localized(world(), "daycheck");
  // Korean and Japanese put the number before the day word, the other languages after it.
  const std::string dayText =
      culture == "Korean" || culture == "Japanese" ? day + " " + word : word + " " + day;
  widgets::SetText(
      title.get(),
      dayText + " " + Localized(world(), report->cleared ? "reportcleared" : "reportlost"));
  widgets::SetText(kills.get(), Localized(world(), "reportkills") + " " +
                                    engine::FormatNumber(report->TotalKills(), "N0", culture));
  auto amount = [&](currency kind) {
    return engine::FormatNumber(std::floor(report->Earned(kind)), "N0", culture);
  };
  widgets::SetText(gold.get(),
                   Localized(world(), "reportgold") + " +" + amount(currency::gold) + "   " +
                       Localized(world(), "reportrunes") + " +" + amount(currency::runes) + "   " +
                       Localized(world(), "reportjewels") + " +" + amount(currency::jewels));
  FillRows(*report);
  FillChart(*report);
}

void dayReportPanel::FillRows(const DayReport& report) {
  if (!rows) return;
  const std::string culture = Language(world());
  const std::array<int, kDamageSources> shares = RoundedShares(report);
  // The longest bar is the day's top source, so that small parts stay readable.
  const double top = *std::max_element(report.damage.begin(), report.damage.end());
  for (std::size_t i = 0; i < kDamageSources && i < rows->ChildCount(); ++i) {
    engine::GameObject& row = rows->Child(i);
    const double all = report.damage[i];
    // Both fills of a row use the same scale. With a top of 200, a source with 50 damage, 20 of it
    // status, fills 0.25 and 0.1. The test avoids dividing by zero on a day without damage.
    const auto part = [&](double d) { return top > 0.0 ? static_cast<float>(d / top) : 0.0f; };
    SetFill(row.Find("Bar"), part(all));
    SetFill(row.Find("Status"), part(report.statusDamage[i]));
    widgets::SetText(row.Find("Value"), engine::FormatNumber(std::floor(all), "N0", culture) +
                                            "  " + std::to_string(shares[i]) + "%");
    widgets::SetText(row.Find("Kills"), engine::FormatNumber(report.kills[i], "N0", culture));
  }
}

// Column c shows the sample of its second; a day longer than the columns shows its first part.
void dayReportPanel::FillChart(const DayReport& report) {
  if (!chart) return;
  for (std::size_t c = 0; c < chart->ChildCount(); ++c) {
    // Columns past the last sample are emptied, or a shorter day would keep the tail of a longer
    // one.
    const bool sampled = c < report.castleHealth.size();
    SetFill(&chart->Child(c), sampled ? report.castleHealth[c] : 0.0f);
  }
}

}  // namespace game
