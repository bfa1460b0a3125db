#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// Each normal day draws rain or a starry sky and turns to evening two thirds into the day.
class weather : public engine::Behaviour<weather> {
 public:
  engine::Handle<engine::GameObject> tree;
  engine::Handle<engine::GameObject> rain;
  engine::Handle<engine::GameObject> star;
  engine::Handle<engine::Animator> anim;
  std::int32_t rainFall = 1;  // 1 rain, 2 stars

  void Start() override;
  void RemapReferences(const engine::ReferenceMap& map) override;

  void GameStart(const std::string& meassage);
  void WeatherStart(const std::string& meassage);
  void WeatherOrigin(const std::string& meassage);

 private:
  void DaySetUp();
  void Look(int weatherchange);
  engine::Routine WeatherChange(float wait);
};

}  // namespace game
