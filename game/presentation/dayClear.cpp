#include "game/presentation/dayClear.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/Texts.h"

namespace game {

namespace {

bool NormalDay() {
  return gameManger::instance && gameManger::instance->_stageType == stageType::nomal;
}

}  // namespace

// The notice's object stays shown and hides its children, so that it keeps hearing the hub.
void dayClear::Start() {
  eventManger& hub = *eventManger::instance;
  hub.gameStart.Add(this, [this](const std::string& m) { GameStart(m); });
  hub.coinGet.Add(this, [this](const std::string& m) { CoinGet(m); });
  hub.stageClear.Add(this, [this](const std::string& m) { StageClear(m); });
  hub.gameOver.Add(this, [this](const std::string& m) { GameStart(m); });
  GameStart("");
}

void dayClear::RemapReferences(const engine::ReferenceMap& map) {
  map.Remap(title);
  map.Remap(gold);
}

void dayClear::GameStart(const std::string&) {
  dayGold = 0.0;
  StopRoutine("NoticeOff");
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(false);
}

// Counted as the wallet credits it: the same amount per coin.
void dayClear::CoinGet(const std::string& meassage) {
  if (meassage == "coin" && NormalDay() && uiManger::instance)
    dayGold += static_cast<double>(uiManger::instance->CoinAmount());
}

void dayClear::StageClear(const std::string&) {
  if (!NormalDay()) return;
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(true);
  widgets::SetText(title.get(),
                   gameManger::instance->DayBannerText() + " " + Localized(world(), "dayclear"));
  widgets::SetText(gold.get(),
                   "+" + engine::FormatNumber(std::floor(dayGold), "N0", Language(world())));
  // The clear begins the next day: its kills count from here.
  dayGold = 0.0;
  StopRoutine("NoticeOff");
  StartRoutine("NoticeOff", NoticeOff());
}

engine::Routine dayClear::NoticeOff() {
  co_await engine::WaitSeconds{kShown};
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
    gameObject().Child(i).SetActive(false);
}

}  // namespace game
