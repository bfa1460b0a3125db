#pragma once

#include <gtest/gtest.h>

#include "tests/game/support/GameWorld.h"

#include "engine/ui/Toggle.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "game/defenders/autoTarget.h"
#include "game/defenders/player.h"
#include "game/defenders/playerThoms.h"
#include "game/defenders/thomasBow.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/flow/timer.h"
#include "game/localization/LocalizationManager.h"
#include "game/monsters/castle.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/monster.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"
#include "game/scene/DefenderReaders.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/Prefab.h"

namespace game::testing {

// The code-built battle scene of the manager tests with the heroes of the real content
// (scenes/heroes.json, their animations and hit boxes) and a gate at the castle's place.
// Monsters are placed by hand and stand still; the arrow template is a real arc-flying arrow
// so shots can be followed. Nothing of the day cycle runs unless a test starts it.
class HeroScene : public GameWorld {
 protected:
  static constexpr int kArrow = 0;

  void Load() {
    world.RegisterScene("varlan", [this](engine::World& w) {
      auto& goblin = w.CreateTemplate("1_goblin");
      goblin.SetTag("monster");
      goblin.AddComponent<monster>().mt = monsetrType::nomal;

      auto& managers = w.CreateObject("GameManager");
      managers.AddComponent<eventManger>();
      managers.AddComponent<CurrentInfo>();
      gm = &managers.AddComponent<gameManger>();
      managers.AddComponent<LocalizationManager>();
      auto* clockObject = &w.CreateObject("Timer").AddComponent<timer>();
      gm->timer = clockObject;
      spawner = &w.CreateObject("Spawner").AddComponent<spawnManger>();
      spawner->_timer = clockObject;
      for (std::size_t i = 0; i < spawnManger::kEffectCount; ++i) {
        auto& effect = w.CreateTemplate("effect" + std::to_string(i));
        effect.AddComponent<effectDel>().coolTime = 1.0f;
        if (i == kArrow) {
          effect.SetTag("ThomasBow");
          effect.AddComponent<thomasBow>();
          effect.GetComponent<effectDel>()->coolTime = 3.0f;
        }
        spawner->effectPrefabs[i] = &effect;
      }
      auto& fortObject = w.CreateObject("Castle");
      fortObject.transform().SetPosition({-5.25f, 0.0f});
      gm->_castle = &fortObject.AddComponent<castle>();
      w.CreateObject("Gate", &fortObject).transform().SetLocalPosition({2.65f, 0.8f});
      gm->dayObj = &w.CreateObject("DayBanner", nullptr, false);

      // The auto-attack control the knight is wired to in the scene.
      auto& canvas = w.CreateObject("Canvas");
      auto& autoAttack = w.CreateObject("AutoAttack", &canvas);
      autoAttack.AddComponent<engine::Toggle>();
      w.CreateObject("On", &autoAttack, false);
      w.CreateObject("Off", &autoAttack);
      PrefabBuilder builder;
      RegisterEngineReaders(builder);
      RegisterDefenderReaders(builder);
      builder.SetLayers({{"Default", 0}, {"Hero", 4}, {"Attack", 5}});
      const auto text = w.content().Read("scenes/heroes.json");
      if (!text) throw std::runtime_error("scenes/heroes.json is missing");
      PrefabBuilder::Deferred deferred;
      builder.BuildText(w, *text, "scenes/heroes.json", nullptr, false, &deferred);
      PrefabBuilder::Resolve(w, deferred);
      if (extra) extra(w);
    });
    world.LoadSceneNow("varlan");
    Frames(1);
    knight = world.Find("Heroes/varlan")->GetComponent<player>();
    archer = world.Find("Heroes/thomas")->GetComponent<playerThoms>();
    Seconds(0.2);  // the walking speed and the shooting interval are set
  }

  SaveData& record() { return gm->saveInfo->data; }
  // The knight's speed over the game time of the fixed steps that ran in `seconds`.
  float MeasuredSpeed(double seconds) {
    const float x0 = KnightX();
    const double t0 = world.time().FixedNow();
    Frames(static_cast<int>(seconds * 60.0));
    return std::abs(KnightX() - x0) / static_cast<float>(world.time().FixedNow() - t0);
  }

  // A monster standing at (x, y), listed last by the spawner.
  engine::GameObject& Monster(float x, float y = 0.0f) {
    engine::GameObject& copy = world.Instantiate(*world.FindTemplate("1_goblin"));
    copy.transform().SetPosition({x, y});
    spawner->spawnObjList.emplace_back(&copy);
    copy.SetActive(true);
    return copy;
  }
  void Remove(engine::GameObject& m) { spawner->GetDeadMonster(m); }

  // The knight at (x, 0), facing right, with nothing pending.
  void PlaceKnight(float x) {
    knight->transform().SetPosition({x, 0.0f});
    if (!knight->facingRight)
      knight->facingRight = knight->gameObject().GetComponent<autoTarget>()->Flip(false);
  }
  float KnightX() const { return knight->transform().Position().x; }

  std::vector<engine::GameObject*> Arrows() const {
    std::vector<engine::GameObject*> out;
    for (const auto& e : spawner->effectObjList)
      if (e && e->GetComponent<thomasBow>()) out.push_back(e.get());
    return out;
  }
  // What the heroes said, in order.
  std::vector<std::pair<std::string, std::string>> speech;
  void ListenToSpeech() {
    eventManger::instance->thomastextChange.Add(
        this,
        [this](const std::string& who, const std::string& key) { speech.emplace_back(who, key); });
  }

  // Runs at the end of the scene's building, before anything wakes: extra objects for a test.
  std::function<void(engine::World&)> extra;

  gameManger* gm = nullptr;
  spawnManger* spawner = nullptr;
  player* knight = nullptr;
  playerThoms* archer = nullptr;
};

}  // namespace game::testing
