#pragma once

#include "tests/game/support/HeroScene.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/defenders/pet.h"
#include "game/defenders/playerSoldier.h"
#include "game/defenders/soldierCool.h"
#include "game/scene/DefenderReaders.h"

namespace game::testing {

// The hero scene with the soldiers and pets of the real content (scenes/companions.json) under
// the controller's three holders; nothing is equipped until a test says so. The effect
// catalogue holds the plain numbered templates of the hero scene.
class CompanionScene : public HeroScene {
 protected:
  void LoadCompanions() {
    // Falling skills move by their bodies.
    if (!world.GetSystem<engine::PhysicsWorld>()) world.AddSystem<engine::PhysicsWorld>();
    extra = [this](engine::World& w) {
      PrefabBuilder builder;
      RegisterEngineReaders(builder);
      RegisterDefenderReaders(builder);
      builder.SetLayers({{"Default", 0}, {"Hero", 4}, {"Attack", 5}});
      const auto text = w.content().Read("scenes/companions.json");
      if (!text) throw std::runtime_error("scenes/companions.json is missing");
      PrefabBuilder::Deferred deferred;
      builder.BuildText(w, *text, "scenes/companions.json", nullptr, false, &deferred);
      PrefabBuilder::Resolve(w, deferred);
      gm->soldierObj = w.Find("Companions/Soldiers");
      gm->petGroundObj = w.Find("Companions/PetsGround");
      gm->petSkyObj = w.Find("Companions/PetsSky");
    };
    Load();
  }

  // Equips soldier n and returns it with its cooldown.
  playerSoldier& Soldier(int n) {
    gm->SoldierOnOff("soldier" + std::to_string(n));
    Frames(1);
    soldier = world.Find("Companions/Soldiers/soldier" + std::to_string(n))
                  ->GetComponent<playerSoldier>();
    cool = soldier->gameObject().GetComponentInChildren<soldierCool>();
    return *soldier;
  }
  pet& Pet(const std::string& name) {
    gm->PetOnOff(name);
    Frames(1);
    const std::string holder = name[3] == 'g' ? "PetsGround/" : "PetsSky/";
    return *world.Find("Companions/" + holder + name)->GetComponent<pet>();
  }

  // Live effects copied from catalogue entry `index`.
 public:
  std::vector<engine::GameObject*> Effects(int index) const {
    std::vector<engine::GameObject*> out;
    for (const auto& e : spawner->effectObjList)
      if (e && e->name() == "effect" + std::to_string(index)) out.push_back(e.get());
    return out;
  }

 protected:
  // Fills the effect list to its cap with long-lived copies of entry `index`.
  void FillEffects(int index) {
    spawner->effectPrefabs[index]->GetComponent<effectDel>()->coolTime = 1000.0f;
    while (spawner->SoldierAttackMon("filler", index, 0, 0), spawner->LiveEffects() < 60) {
    }
  }
  void ClearEffects() {
    std::vector<engine::GameObject*> live;
    for (const auto& e : spawner->effectObjList)
      if (e) live.push_back(e.get());
    for (engine::GameObject* e : live)
      spawner->GetDeadEffect(*e);
    Frames(1);
  }

  playerSoldier* soldier = nullptr;
  soldierCool* cool = nullptr;
};

}  // namespace game::testing
