#include "game/defenders/HeroFigures.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/defenders/player.h"
#include "game/defenders/playerThoms.h"

namespace game {

namespace {

nlohmann::ordered_json Target(const engine::Handle<engine::GameObject>& target) {
  if (!target) return nullptr;
  const engine::Vec2 p = target->transform().Position();
  return {{"name", target->name()}, {"x", p.x}, {"y", p.y}};
}

}  // namespace

void AddKnightFigures(player& knight) {
  knight.world().liveFigures().Add(knight, "knight", [&knight](nlohmann::ordered_json& out) {
    const engine::Vec2 p = knight.transform().Position();
    out = {{"x", p.x},
           {"y", p.y},
           {"target", Target(knight.target)},
           {"skillType", static_cast<int>(knight.skillType)}};
  });
}

void AddArcherFigures(playerThoms& archer) {
  archer.world().liveFigures().Add(archer, "archer", [&archer](nlohmann::ordered_json& out) {
    out = {{"target", Target(archer.target)}};
  });
}

}  // namespace game
