/*
 * Builds the desktop's game services and backend from the settings file, lends them to the scene's
 * gpgManger and shows their screens as text on panels. Awake creates both providers, and Start
 * passes them on, so Awake has to come first. When the services want a screen shown, the presenter
 * set in Awake leads back to Present, which takes the achievement and leaderboard ids from
 * gpgManger.
 */
#include "game/services/desktopServices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/common/Widgets.h"
#include "game/localization/Texts.h"
#include "game/services/gpgManger.h"

namespace game {

namespace {

using nlohmann::json;

// Always returns a JSON object, so callers can look up keys directly. A missing file is normal and
// gives an empty object without a log line.
json ReadSettings(const engine::Platform& platform, engine::Log& log) {
  const auto path = platform.DataPath(std::string("/") + desktopServices::kSettingsFile);
  if (!engine::files::Exists(path)) return json::object();
  const auto text = engine::files::ReadAll(path, std::size_t{64} << 10);
  // Parsing without exceptions gives a discarded value for bad text, and a failed read gives null.
  // Neither is an object, so the one test below catches both.
  json settings = text ? json::parse(*text, nullptr, false) : json();
  if (!settings.is_object()) {
    // The keys in it stay out of the log: only that the file was not used.
    log.Write(std::string(desktopServices::kSettingsFile) + " is not a JSON object; not used");
    return json::object();
  }
  return settings;
}

// A value of another type counts as absent and gives the fallback.
std::string Text(const json& object, const char* key, std::string fallback = "") {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Accepts whole numbers from 1 to 60000: 60000 is taken, while 0, 60001 and 2.5 give the fallback.
long Millis(const json& object, const char* key, long fallback) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return fallback;
  const long value = it->get<long>();
  return value > 0 && value <= 60000 ? value : fallback;
}

}  // namespace

void desktopServices::Awake() {
  const engine::Platform& platform = world().platform();
  const json settings = ReadSettings(platform, world().log());
  std::filesystem::path cloud = Text(settings, "cloudFolder", "cloud");
  if (cloud.is_relative()) cloud = platform.DataDirectory() / cloud;
  services_ =
      std::make_shared<engine::DesktopGameServices>(platform.DataDirectory() / "services", cloud);
  services_->SetLog(world().log());
  const auto fail = settings.find("fail");
  // Only a JSON true turns failing on; the text "true" does not.
  services_->SetFailing(fail != settings.end() && fail->is_boolean() && fail->get<bool>());
  engine::BackendSettings be;
  // The key is tested first because operator[] on a const JSON object must not be given a missing
  // key. A backend that is no object is read as an empty one, which leaves the timeouts at their
  // defaults.
  const json backend = settings.contains("backend") && settings["backend"].is_object()
                           ? settings["backend"]
                           : json::object();
  be.endpoint = Text(backend, "endpoint");
  be.appId = Text(backend, "appId");
  be.appKey = Text(backend, "appKey");
  be.connectTimeoutMs = Millis(backend, "connectTimeoutMs", be.connectTimeoutMs);
  be.totalTimeoutMs = Millis(backend, "totalTimeoutMs", be.totalTimeoutMs);
  backend_ = std::make_shared<engine::HttpGameBackend>(std::move(be));
  // A copy of this component can share the services and keep them alive longer than this one, so
  // the presenter holds a handle instead of `this`.
  engine::Handle<desktopServices> alive(this);
  services_->SetPresenter([alive](engine::DesktopGameServices::Screen screen) {
    if (alive) alive->Present(screen);
  });
}

void desktopServices::Start() {
  if (gpg) {
    // These are plain pointers: ownership stays with the shared pointers here, and gpgManger must
    // not use them after the last of those is gone.
    gpg->client = services_.get();
    gpg->backend = backend_.get();
  }
  world().liveFigures().Add(*this, "desktopServices", [this](nlohmann::ordered_json& out) {
    out = {{"playerId", services_->PlayerId()},
           {"unlocked", services_->Unlocked()},
           {"bestDay", gpg ? services_->Best(gpg->leaderboardId) : 0},
           {"cloudCopy", services_->HasSavedGame(gpgManger::kSavedGame)}};
  });
}

// Does nothing without gpgManger, whose ids both screens need.
void desktopServices::Present(engine::DesktopGameServices::Screen screen) {
  if (!gpg) return;
  engine::World& w = world();
  if (screen == engine::DesktopGameServices::Screen::kAchievements) {
    if (!achievePanel) return;
    std::string lines;
    // Days and ids are paired by position: at i = 3 the line is for day 20 and looks for
    // achievementIds[3]. The ids in the scene data must therefore follow the order of
    // kMilestoneDays.
    for (std::size_t i = 0; i < kMilestoneDays.size(); ++i) {
      const auto& unlocked = services_->Unlocked();
      const bool done =
          std::find(unlocked.begin(), unlocked.end(), gpg->achievementIds[i]) != unlocked.end();
      // The milestone reads text first in every language ("Reach day 5").
      lines += DayLabel(Localized(w, "achday"), kMilestoneDays[i], "") + "   " +
               Localized(w, done ? "achunlocked" : "achlocked") + "\n";
    }
    achievePanel->SetActive(true);
    widgets::SetText(achievePanel->Find("Window/List"), lines);
    return;
  }
  // Any screen other than the achievements ends up here. The board has a single row, the player's
  // own best.
  if (!leaderPanel) return;
  leaderPanel->SetActive(true);
  widgets::SetText(leaderPanel->Find("Window/List"),
                   "1.  " + services_->PlayerId() + "   " + Localized(w, "leaderbest") + " " +
                       std::to_string(services_->Best(gpg->leaderboardId)));
}

}  // namespace game
