#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/flow/DayReport.h"
#include "game/flow/PlayStats.h"

namespace game {

// Keeps the report of the day running and of the last day that ended (cleared or lost), and
// the player's totals in their own file beside the save. Normal days only: a dungeon run is
// not a day, and a day left for a dungeon ends unreported.
//
// Everything that belongs to a day carries the day's serial (a monster from its release, a
// coin from its monster's death), so a hit on a monster of a day that has ended, or a coin
// that arrives after the next day began, still counts for its own day.
class dayRecorder : public engine::Behaviour<dayRecorder> {
 public:
  static inline engine::Handle<dayRecorder> instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The serial of the day running, 0 between days.
  int Serial() const { return running_.serial; }
  const DayReport* Running() const { return running_.serial != 0 ? &running_ : nullptr; }
  const DayReport* Last() const { return last_.serial != 0 ? &last_ : nullptr; }
  const PlayStats& Stats() const { return stats_; }

  void Hit(int serial, HitBy by, float before, float after);
  // A monster of the day `serial` is gone, having lost `lost` of its health to hits.
  void MonsterGone(int serial, double lost);
  void KillOfKind(int codex);
  // Earnings go to the day being paid for (see PayingFor), else to the day running.
  void Earned(earnSource from, currency kind, double amount);
  void Summons(int cards);
  // The castle's health as a part of its maximum, told by the castle every frame.
  void CastleHealth(float part) { castlePart_ = part; }

  // While alive, earnings count for the day `serial`: a coin pays for its monster's day.
  class PayingFor {
   public:
    explicit PayingFor(int serial);
    ~PayingFor();
    PayingFor(const PayingFor&) = delete;
    PayingFor& operator=(const PayingFor&) = delete;

   private:
    int before_ = 0;
  };

  // Writes the totals' file now (it is also written at each day's end and when the app goes to
  // the background).
  void SaveStats();

 private:
  void GameStart(const std::string& meassage);
  void StageClear(const std::string& meassage);
  void GameOver(const std::string& meassage);
  void Begin(int day);
  void End(bool cleared);
  void Sample();
  DayReport* ReportOf(int serial);
  void LoadStats();

  DayReport running_;
  DayReport last_;
  PlayStats stats_;
  int nextSerial_ = 1;
  int payingFor_ = 0;
  double dayClock_ = 0.0;  // game seconds since the day began
  float castlePart_ = 1.0f;
  bool appPaused_ = false;
  bool holdWrites_ = false;   // the file was there but could not be read
  bool statsRead_ = false;    // a scene gone before its Start never read the file: keep it
  std::string writtenBytes_;  // the totals as the file holds them: nothing new, nothing written
  bool theInstance_ = false;  // not a second recorder about to go
};

}  // namespace game
