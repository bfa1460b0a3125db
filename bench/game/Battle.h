#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/Session.h"
#include "bench/TempFolder.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/gameManger.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/presentation/StartControl.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

// A headless battle whose castle holds out, with releases fast enough to keep the monster cap
// full all day, and the soldier and both pets equipped.
struct Battle {
  // With `drawn` the frames before the day are drawn as a window draws them: the logo, under
  // which the start screen's pictures are made, then the start screen.
  explicit Battle(const std::string& folder = "castle-bench", bool drawn = false)
      : data(folder), session(Make(data.path())) {
    engine::World& world = session.world();
    engine::RenderSystem* render = drawn ? world.GetSystem<engine::RenderSystem>() : nullptr;
    world.Frame(kFrame);
    if (render) render->Draw();
    game::gameManger& gm = *game::gameManger::instance;
    gm.saveInfo->data.level[2] = 1000;
    // A lightning soldier (balls, chains and strikes) and both pets fight beside the heroes.
    gm.SoldierOnOff("soldier9");
    gm.PetOnOff("petg0");
    gm.PetOnOff("pets6");
    game::spawnManger::instance->spawnTime = 0.02f;
    // Drawn, the logo shows first as it does for the player; then the start screen is tapped,
    // which hides it and starts the day.
    const engine::GameObject* logo = world.Find("LogoCanvas/Logo");
    for (int i = 0; render && logo && logo->activeSelf() && i < 10 * 60; ++i) {
      world.Frame(kFrame);
      render->Draw();
    }
    world.Find("Canvas/StartPanel")->GetComponent<game::StartControl>()->Press();
  }
  static castle::Options Make(const std::filesystem::path& folder) {
    castle::Options options;
    options.headless = true;
    options.dataDir = folder;
    return options;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0); ++i)
      session.world().Frame(kFrame);
  }
  // Keeps 60 effects alive, as a busy battle has them.
  void FillEffects() {
    auto& spawner = *game::spawnManger::instance;
    while (spawner.LiveEffects() < game::spawnManger::kMaxEffects) {
      const std::size_t before = spawner.LiveEffects();
      spawner.DamageEffect("cri", 35, 3.0f, 1.0f, 12.0f, false);
      if (spawner.LiveEffects() == before) break;
      spawner.effectObjList.back()->GetComponent<game::effectDel>()->coolTime = 1e6f;
    }
  }
  std::size_t Monsters() const { return game::spawnManger::instance->LiveMonsters(); }
  std::size_t Effects() const { return game::spawnManger::instance->LiveEffects(); }

  TempFolder data;  // before the session, which keeps its save there
  castle::Session session;
};

}  // namespace bench
