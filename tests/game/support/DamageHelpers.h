#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/common/Widgets.h"
#include "game/common/WorldBar.h"
#include "tests/game/support/BattleScene.h"

namespace game::testing {

// A battle scene with monsters standing still at known places, hit by hand: each test makes a
// tagged collider and passes it to the monster's contact handlers, as the physics would. The
// damage number's template carries a text, so the number shown can be read back.
class DamageScene : public BattleScene {
 protected:
  static constexpr int kNumber = 35;

  // Loads the scene with a record that makes every roll ordinary (no critical hit for any
  // source) and every bonus neutral; tests then set what they need.
  void LoadBattle() {
    Load();
    auto& number = world.CreateTemplate("number");
    number.AddComponent<effectDel>().coolTime = 1.0f;
    number.AddComponent<engine::Text>();
    spawner->effectPrefabs[kNumber] = &number;
    record().MonsterAddCri() = -100.0f;
  }

  // A goblin with two sprite parts, a health bar, an animator and the "enemyUI" holder for
  // marks, started and given `health`.
  monster& Goblin(float x = 0.0f, float health = 10000.0f) {
    engine::GameObject& copy = world.Instantiate(*world.FindTemplate("1_goblin"));
    monster& m = *copy.GetComponent<monster>();
    world.CreateObject("enemyUI", &copy);
    auto& bar = world.CreateObject("hp", &copy);
    bar.AddComponent<WorldBar>();
    m.healthBar = &bar;
    for (const char* name : {"body", "head"}) {
      auto& part = world.CreateObject(name, &copy);
      part.AddComponent<engine::SpriteRenderer>();
      m.parts.emplace_back(&part);
    }
    copy.AddComponent<engine::Animator>();
    copy.transform().SetPosition({x, 0.0f});
    spawner->spawnObjList.emplace_back(&copy);
    copy.SetActive(true);
    Frames(1);
    m.Mhp = health;
    widgets::SetBarRange(m.healthBar.get(), health);
    widgets::SetBarValue(m.healthBar.get(), health);
    return m;
  }

  // Public so that tables of attacks can hold them.
 public:
  engine::Collider2D& Attack(const std::string& tag) {
    auto& object = world.CreateObject("attack " + tag);
    object.SetTag(tag);
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    return box;
  }
  void Hit(monster& m, const std::string& tag) { m.OnTriggerEnter2D(Attack(tag)); }
  void Touch(monster& m, const std::string& tag) { m.OnTriggerStay2D(Attack(tag)); }

 protected:
  // Live effects copied from one catalogue entry.
  std::vector<engine::GameObject*> Effects(int index) {
    const std::string name = index == kNumber ? "number" : "effect" + std::to_string(index);
    std::vector<engine::GameObject*> out;
    for (const auto& e : spawner->effectObjList) {
      if (e && e->name() == name) out.push_back(e.get());
    }
    return out;
  }
  // The text of every damage number shown so far and still alive, oldest first.
  std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (engine::GameObject* n : Effects(kNumber))
      out.push_back(n->GetComponent<engine::Text>()->text);
    return out;
  }
  std::string LastNumber() {
    const std::vector<std::string> all = Numbers();
    return all.empty() ? std::string("none") : all.back();
  }
  bool LastNumberCritical() {
    const std::vector<engine::GameObject*> all = Effects(kNumber);
    return !all.empty() && all.back()->transform().LocalScale().x > 1.5f;
  }
  float AnimRate(const monster& m) { return m.anim ? m.anim->speed : -1.0f; }
};

}  // namespace game::testing
