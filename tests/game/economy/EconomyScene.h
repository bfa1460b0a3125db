/*
 * Builds a small playable scene in code and hands tests direct access to its managers. A test may
 * first write a save with SaveFirst and set `extra`; Load must come after both, since it builds
 * the scene, runs a frame and starts listening to the game's events. From then on the test drives
 * the game through the managers or injected input, lets time pass, and reads the outcome from the
 * record, the texts, the active flags and the logged events. The gm, spawner and ui pointers are
 * null until Load has run the scene builder.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/game/support/GameWorld.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/economy/escapeRun.h"
#include "game/economy/uiManger.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/localization/LocalizationManager.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"

namespace game::testing {

// The managers, the spawner with plain effect templates ("effect0" to "effect37") and the
// interface controller with its counters, bubbles and game-over panel, built in code. The
// starting record and the texts come from the repository's content.
class EconomyScene : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    input = &world.AddSystem<engine::Input>(world);
  }

  // An object with a text control, under `parent`.
  static engine::GameObject& TextObject(engine::World& w, const std::string& name,
                                        engine::GameObject* parent = nullptr) {
    auto& o = w.CreateObject(name, parent);
    o.AddComponent<engine::Text>();
    return o;
  }
  // A hidden bubble with its text at "Image/Text".
  static engine::GameObject& Bubble(engine::World& w, const std::string& name) {
    auto& bubble = w.CreateObject(name, nullptr, false);
    // The nesting has to match the "Image/Text" path that BubbleText looks up.
    TextObject(w, "Text", &w.CreateObject("Image", &bubble));
    return bubble;
  }

  // Writes a save file made from the starting record changed by `edit`, for the scene to load.
  void SaveFirst(const std::function<void(SaveData&)>& edit) {
    auto start = ReadStartRecord(*world.content().Read("start_record.json"));
    ASSERT_TRUE(start.has_value());
    edit(*start);
    // The path comes from the test's own platform object, so a Load that follows finds this file;
    // calling it after Load would not change the record in play.
    ASSERT_TRUE(SaveSystem::SaveGame(SaveSystem::SavePath(*platform), *start, world.log()));
  }

  void Load() {
    world.RegisterScene("varlan", [this](engine::World& w) {
      auto& managers = w.CreateObject("GameManager");
      managers.AddComponent<eventManger>();
      managers.AddComponent<CurrentInfo>();
      gm = &managers.AddComponent<gameManger>();
      managers.AddComponent<LocalizationManager>();
      spawner = &w.CreateObject("Spawner").AddComponent<spawnManger>();
      // Template i goes into slot i, so a test that needs more than a bare effect can extend one
      // slot, as the damage number test does with slot 35.
      for (std::size_t i = 0; i < spawnManger::kEffectCount; ++i) {
        auto& effect = w.CreateTemplate("effect" + std::to_string(i));
        effect.AddComponent<effectDel>().coolTime = 100.0f;
        spawner->effectPrefabs[i] = &effect;
      }

      auto& canvas = w.CreateObject("Canvas");
      ui = &canvas.AddComponent<uiManger>();
      // Expected amounts in the tests follow from these two values: on day 7 a coin is worth 7 x
      // 10 = 70, and level 2 of a gold upgrade is priced 2 x 50 = 100.
      ui->coinDrop = 10;
      ui->CostNum = 50;
      ui->Totalcoin = &TextObject(w, "Gold", &canvas);
      ui->Totaljj = &TextObject(w, "Jewel", &canvas);
      ui->Totaljr = &TextObject(w, "Rune", &canvas);
      ui->clover = &TextObject(w, "Clover", &canvas);
      ui->thomasText = &Bubble(w, "ThomasText");
      ui->varlanText = &Bubble(w, "VarlanText");
      ui->storeText = &Bubble(w, "StoreText");
      ui->storyText = &Bubble(w, "StoryText");
      ui->tutoFinger = &w.CreateObject("Finger", nullptr, false);
      for (std::size_t i = 0; i < 3; ++i) {
        ui->coinHide[i] = &w.CreateObject("Price" + std::to_string(i));
        // Prices start visible and the maximum marks hidden, the state of upgrades that can still
        // be bought.
        ui->maxLev[i] = &w.CreateObject("Max" + std::to_string(i), nullptr, false);
      }
      auto& panel = w.CreateObject("GameOverPanel", nullptr, false);
      ui->gameOver = &panel;
      for (std::size_t i = 0; i < 3; ++i)
        ui->replayButton[i] = &w.CreateObject("Replay" + std::to_string(i), &panel);
      // The lock is a child of the third choice but has its own active flag, and that flag is what
      // the tests read.
      ui->key = &w.CreateObject("Key", ui->replayButton[2].get(), false);
      auto& toggle = w.CreateObject("AutoReplay", &panel).AddComponent<engine::Toggle>();
      // The listener looks up `ui` when the toggle changes, so a real switch in a test takes the
      // same path as a player's tap.
      toggle.onValueChanged.AddListener([this](bool on) { ui->AutoReplay(on); });
      ui->autoReplay = &toggle;
      ui->exitBanner = &w.CreateObject("ExitBanner", nullptr, false);
      // Runs last in the builder, so a test's additions can find the canvas and use gm, spawner
      // and ui.
      if (extra) extra(w);
    });
    world.LoadSceneNow("varlan");
    Frames(1);
    // Listening begins after the first frame, so starts raised while the scene loads are not
    // counted and gameStarts is 0 when the test takes over.
    eventManger::instance->gameStart.Add(this, [this](const std::string&) { ++gameStarts; });
    eventManger::instance->levelUp.Add(
        this, [this](const std::string& m, engine::Vec2) { levelEvents.push_back(m); });
    eventManger::instance->thomastextChange.Add(
        this, [this](const std::string& who, const std::string& key) {
          // Speaker and text key are joined as "who:key", which keeps one entry per speech in the
          // order they were raised.
          speeches.push_back(who + ":" + key);
        });
  }

  // A reference to the live record: writing through it changes what the game uses at once, without
  // a save or a reload.
  SaveData& record() { return ui->record(); }
  std::string TextOf(const engine::Handle<engine::GameObject>& o) {
    return o->GetComponent<engine::Text>()->text;
  }
  std::string BubbleText(const engine::Handle<engine::GameObject>& bubble) {
    return bubble->Find("Image/Text")->GetComponent<engine::Text>()->text;
  }
  // Reads the object's own flag, not its parents', so a choice inside a closed panel can still
  // count as shown. A null handle counts as hidden.
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  void Back() {
    input->InjectBackPress();
    // The injected press is only acted on when a frame runs, so checks after Back see its effect.
    Frames(1);
  }

  engine::Input* input = nullptr;
  // Must be set before Load; anything it captures by reference has to live until the builder has
  // run.
  std::function<void(engine::World&)> extra;
  gameManger* gm = nullptr;
  spawnManger* spawner = nullptr;
  uiManger* ui = nullptr;
  int gameStarts = 0;
  std::vector<std::string> levelEvents;
  std::vector<std::string> speeches;
};

}  // namespace game::testing
