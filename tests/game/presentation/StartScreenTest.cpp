#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/presentation/StartControl.h"
#include "game/scene/GameScenes.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

using StartScreen = GameWorld;

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The title, the subtitle and the prompt shrink to fit their boxes in every language; the boxes
// themselves keep to the open sky between the castle with its heroes and the menu on the right.
TEST_F(StartScreen, TheTextsKeepClearOfTheCastleTheHeroesAndTheMenu) {
  InstallGame(world);
  world.LoadSceneNow("varlan");
  Frames(1);
  auto* canvas = world.Find("Canvas")->GetComponent<engine::Canvas>();
  const auto* camera = world.FindObjectOfType<engine::Camera>();
  ASSERT_TRUE(canvas && camera);
  canvas->Layout();
  auto box = [this](const std::string& path) {
    const engine::GameObject* object = world.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<engine::RectTransform>()->rect() : engine::Rect{};
  };
  // The right-hand edge of a figure on the wall or at the gate, half a unit from its middle.
  auto rightOf = [&](const std::string& path) {
    const engine::Vec2 p = world.Find(path)->transform().Position();
    return canvas->ScreenToCanvas(camera->WorldToScreen({p.x + 0.5f, p.y})).x;
  };
  // The titles run level with the flag and the archer on the wall, the prompt with the knight.
  const float wall = std::max(rightOf("Heroes/thomas"), rightOf("Castle/FlagBar"));
  const struct {
    const char* text;
    float castleSide;
  } texts[] = {{"Title", wall}, {"Subtitle", wall}, {"Prompt", rightOf("Heroes/varlan")}};
  for (const auto& [text, castleSide] : texts) {
    const engine::Rect r = box(std::string("Canvas/StartPanel/") + text);
    EXPECT_GT(r.x, castleSide) << text;
    EXPECT_LE(r.x + r.w, canvas->Size().x) << text;
    for (const char* control : {"UpgradeButton", "RelicButton", "ItemsButton", "OptionsButton",
                                "TimerBar", "AutoAttack", "AttackButton"})
      EXPECT_FALSE(Overlap(r, box(std::string("Canvas/") + control))) << text << " / " << control;
  }
}

// Entering a dungeon from the start screen: the screen closes, and a tap that still reached it
// would not start the run again.
TEST_F(StartScreen, ADungeonEnteredFromItClosesItAndItsTapStartsNothingDuringTheRun) {
  InstallGame(world);
  world.LoadSceneNow("varlan");
  Frames(2);
  engine::GameObject* start = world.Find("Canvas/StartPanel");
  ASSERT_NE(start, nullptr);
  auto* control = start->GetComponent<StartControl>();
  ASSERT_NE(control, nullptr);
  int starts = 0;
  eventManger::instance->gameStart.Add(this, [&starts](const std::string&) { ++starts; });
  gameManger::instance->DuenGonStart(0);
  Frames(1);
  EXPECT_FALSE(start->activeSelf());
  Frames(60 * 5);
  ASSERT_EQ(starts, 1) << "the run's own start";
  const float clock = gameManger::instance->timer->myTimer;
  control->Press();
  Frames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_LT(gameManger::instance->timer->myTimer, clock) << "the run's clock goes on";
}

}  // namespace
}  // namespace game::testing
