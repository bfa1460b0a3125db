#include "game/flow/skilltimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Toggle.h"
#include "game/common/DateText.h"
#include "game/common/Saturate.h"
#include "game/common/Widgets.h"
#include "game/flow/gameManger.h"
#include "game/persistence/CurrentInfo.h"

namespace game {

namespace {

// Needs the controller and its saveInfo to be set; neither is checked.
SaveData& Record() {
  return gameManger::instance->saveInfo->data;
}

}  // namespace

std::string skilltimer::BoxLabel(double seconds) {
  const double left = seconds < 0.0 ? 0.0 : seconds;
  const long long minutes = SaturatedWhole(std::trunc(left / 60.0));
  const int secs = static_cast<int>(std::trunc(std::fmod(left, 60.0)));
  char out[32];
  std::snprintf(out, sizeof out, "%02lld:%02d", minutes, secs);
  return out;
}

void skilltimer::Start() {
  // The scene's duration must be kept before time is overwritten with the saved rest.
  settime = time;
  const SaveData& record = Record();
  time =
      static_cast<std::size_t>(timerNum) < record.timerNum.size() ? record.timerNum[timerNum] : 0.0;
  timeOver = false;
  SetLabel(buffType ? "15m" : "00:00");
  if (time == 0.0) timeOver = true;
}

void skilltimer::Update() {
  if (!timerText) return;
  if (time > 1.0 && boxType) {
    UpdateBox();
    // A cooldown can end on exactly 0 s, which the check below would take for a finished timer.
    if (time <= 0.0) Finish();
  }
  if (time <= 1.0 && time != 0.0) Finish();
  if (time <= 0.0 && timeOver) {
    timeOver = false;
    if (switchOff) switchOff->SetIsOn(false);
    if (buffType || boxType) {
      if (timeObj) timeObj->SetActive(false);
    } else if (Record().buffToggle.size() > 3) {
      Record().buffToggle[3] = false;
    }
  }
}

void skilltimer::UpdateBox() {
  SaveData& record = Record();
  if (static_cast<std::size_t>(timerNum) >= record.timeStr.size()) return;
  std::string& stamp = record.timeStr[timerNum];
  const engine::LocalDateTime now = world().platform().clock().Now();
  auto opened = DateText::Read(stamp);
  if (!opened) {
    // A damaged text must neither crash nor hand out a free box: count it as opened now.
    world().log().Write("box " + std::to_string(timerNum) + ": unreadable time \"" + stamp +
                        "\", counted from now");
    stamp = DateText::Write(now);
    opened = now;
  } else if ((now - *opened).TotalSeconds() < 0.0) {
    // Opened in the future (the clock was set back): counted from now, so the box is locked for
    // one cooldown, not until the clock catches up.
    world().log().Write("box " + std::to_string(timerNum) + ": opened after now \"" + stamp +
                        "\", counted from now");
    stamp = DateText::Write(now);
    opened = now;
  }
  time = settime - (now - *opened).TotalSeconds();
  record.timerNum[timerNum] = time;
  SetLabel(BoxLabel(time));
}

void skilltimer::Finish() {
  // Exactly 0, since the controller compares with 0.0 before it grants again.
  time = 0.0;
  Record().timerNum[timerNum] = 0.0;
  timeOver = true;
  SetLabel(buffType ? "0m" : "00:00");
}

void skilltimer::SetLabel(const std::string& text) {
  widgets::SetText(timerText.get(), text);
}

void skilltimer::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(timerText);
  map.Remap(switchOff);
  map.Remap(timeObj);
}

}  // namespace game
