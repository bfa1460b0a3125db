#include "game/flow/dayRecorder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"

namespace game {

namespace {

// A day lasts 90 s; a longer one (a slowed fall) keeps its first this many samples.
constexpr std::size_t kMostSamples = 240;

bool NormalDay() {
  return gameManger::instance && gameManger::instance->_stageType == stageType::nomal;
}

}  // namespace

void dayRecorder::Awake() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  theInstance_ = true;
}

void dayRecorder::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { GameOver(m); });
  LoadStats();
}

// A scene load (a cloud load, a restore) keeps the totals counted since the last write.
void dayRecorder::OnDestroy() {
  if (theInstance_) SaveStats();
  if (eventManger::instance) {
    eventManger& hub = *eventManger::instance;
    hub.gameStart.Remove(this);
    hub.stageClear.Remove(this);
    hub.gameOver.Remove(this);
  }
}

void dayRecorder::Update() {
  if (!appPaused_) stats_.playSeconds += static_cast<double>(Time().UnscaledDeltaTime());
  if (running_.serial == 0) return;
  if (gameManger::instance) running_.day = gameManger::instance->Day;
  dayClock_ += static_cast<double>(Time().DeltaTime());
  while (running_.castleHealth.size() < kMostSamples &&
         static_cast<double>(running_.castleHealth.size()) <= dayClock_)
    Sample();
}

void dayRecorder::Sample() {
  const float part = castlePart_ < 0.0f ? 0.0f : (castlePart_ > 1.0f ? 1.0f : castlePart_);
  running_.castleHealth.push_back(part);
}

void dayRecorder::OnApplicationPause(bool paused) {
  appPaused_ = paused;
  if (paused) SaveStats();
}

void dayRecorder::OnApplicationQuit() {
  SaveStats();
}

// ---- Days ----

void dayRecorder::GameStart(const std::string&) {
  if (!NormalDay()) return;
  Begin(gameManger::instance->Day);
}

// The clear of a normal day begins the next one at once.
void dayRecorder::StageClear(const std::string&) {
  if (!NormalDay() || running_.serial == 0) return;
  const int day = running_.day;
  End(true);
  Begin(day + 1);
}

void dayRecorder::GameOver(const std::string&) {
  if (running_.serial == 0) return;
  if (NormalDay()) {
    End(false);
  } else {
    running_ = DayReport{};  // left for a dungeon run: neither cleared nor lost
  }
}

void dayRecorder::Begin(int day) {
  running_ = DayReport{};
  running_.serial = nextSerial_++;
  running_.day = day;
  dayClock_ = 0.0;
  Sample();
}

// The line of the castle ends where the day did.
void dayRecorder::End(bool cleared) {
  if (running_.castleHealth.size() < kMostSamples) Sample();
  running_.ended = true;
  running_.cleared = cleared;
  if (cleared) stats_.daysCleared += 1;
  last_ = running_;
  running_ = DayReport{};
  SaveStats();
}

DayReport* dayRecorder::ReportOf(int serial) {
  if (serial == 0) return nullptr;
  if (running_.serial == serial) return &running_;
  if (last_.serial == serial) return &last_;
  return nullptr;
}

// ---- What happens in a day ----

void dayRecorder::Hit(int serial, HitBy by, float before, float after) {
  DayReport* report = ReportOf(serial);
  if (!report) return;
  stats_.damage[static_cast<std::size_t>(by.source)] += report->Hit(by, before, after);
}

void dayRecorder::MonsterGone(int serial, double lost) {
  if (DayReport* report = ReportOf(serial)) report->healthLost += lost;
}

void dayRecorder::KillOfKind(int codex) {
  if (codex >= 0 && static_cast<std::size_t>(codex) < stats_.killsByKind.size())
    stats_.killsByKind[static_cast<std::size_t>(codex)] += 1;
}

void dayRecorder::Earned(earnSource from, currency kind, double amount) {
  DayReport* report = ReportOf(payingFor_ != 0 ? payingFor_ : running_.serial);
  if (!report || !std::isfinite(amount)) return;
  report->earned[static_cast<std::size_t>(from)][static_cast<std::size_t>(kind)] += amount;
}

void dayRecorder::Summons(int cards) {
  stats_.summons += cards;
}

dayRecorder::PayingFor::PayingFor(int serial) {
  if (!instance) return;
  before_ = instance->payingFor_;
  instance->payingFor_ = serial;
}

dayRecorder::PayingFor::~PayingFor() {
  if (instance) instance->payingFor_ = before_;
}

// ---- The totals' file ----

// A missing or broken file starts the totals again; it never stops the game or touches the save.
void dayRecorder::LoadStats() {
  if (!world().HasPlatform()) return;
  statsRead_ = true;
  writtenBytes_ = stats_.ToBytes();
  const auto path = world().platform().DataPath(PlayStats::kFileName);
  const engine::files::ReadResult read = engine::files::Read(path);
  if (read.status == engine::files::ReadResult::Status::kMissing) {
    world().log().Write("Play statistics start again: no " + path.string());
    return;
  }
  // A file that could not be read may well be good: nothing is written over it this run.
  if (read.status == engine::files::ReadResult::Status::kFailed) {
    holdWrites_ = true;
    world().log().Write("Play statistics start again and are not written this run: " + read.error);
    return;
  }
  std::string problem = read.error;
  std::optional<PlayStats> loaded;
  if (read.ok()) loaded = PlayStats::FromBytes(read.bytes, problem);
  if (!loaded) {
    world().log().Write("Play statistics start again: " + path.string() + ": " + problem);
    return;
  }
  stats_ = *loaded;
  writtenBytes_ = read.bytes;
}

void dayRecorder::SaveStats() {
  if (!world().HasPlatform() || !statsRead_ || holdWrites_) return;
  std::string bytes = stats_.ToBytes();
  if (bytes == writtenBytes_) return;
  const auto path = world().platform().DataPath(PlayStats::kFileName);
  std::string error;
  if (engine::files::Write(engine::files::Owner::kGame, path, bytes, &error))
    writtenBytes_ = std::move(bytes);
  else
    world().log().Write("Play statistics not written: " + error);
}

}  // namespace game
