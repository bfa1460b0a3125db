#pragma once

#include <gtest/gtest.h>

#include "tests/game/support/GameWorld.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundIndex.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/LocalizationManager.h"
#include "game/persistence/CurrentInfo.h"

namespace game::testing {

// The game scene "varlan" reduced to its managers and the sound controller with the content's
// clips, built in code and run without a sound device. Tests add their own objects through
// `extra`, which runs on every build so that a reloaded scene has them too.
class PresentationScene : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // Deviceless: sounds "play" for their length in the world's real time.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    world.AddSystem<engine::AudioSystem>(world, engine::AudioSettings{});
  }

  // Builds the scene; start-up handlers run with the first frame, so a test may change the
  // record in between. The platform is made again so that a test may set `systemLanguage`.
  void Build() {
    platform = std::make_unique<engine::Platform>(dir, clock, systemLanguage);
    world.SetPlatform(platform.get());
    world.RegisterScene("varlan", [this](engine::World& w) {
      auto& managers = w.CreateObject("GameManager");
      managers.AddComponent<eventManger>();
      managers.AddComponent<CurrentInfo>();
      managers.AddComponent<gameManger>();
      auto& language = managers.AddComponent<LocalizationManager>();
      language.langbutton = &w.CreateObject("LangButton");
      language.langbutton->AddComponent<engine::Text>();
      language.langPannel = &w.CreateObject("LangPannel");
      auto& sound = w.CreateObject("SoundManager").AddComponent<soundManger>();
      sound.AddPlayers(Clips(w), true);
      if (extra) extra(w);
    });
    world.LoadSceneNow("varlan");
  }
  void Load() {
    Build();
    Frames(1);
  }

  static SoundIndex Clips(engine::World& w) {
    SoundIndex index;
    const auto text = w.content().Read("sounds/sounds.json");
    EXPECT_TRUE(text.has_value());
    if (text) {
      EXPECT_EQ(ParseSoundIndex(*text, index), "");
    }
    return index;
  }

  SaveData& record() { return world.FindObjectOfType<CurrentInfo>()->data; }
  soundManger& sound() { return *soundManger::instance; }
  engine::AudioSource& player(std::size_t i) { return *sound().efsound[i]; }
  std::string clip(int n) { return sound().efclip[static_cast<std::size_t>(n)]; }
  std::function<void(engine::World&)> extra;
};

}  // namespace game::testing
