/*
 * Registers callbacks with the world's live figures that write a hero's state as JSON. Each
 * captures its hero by reference and reads it when called, so the figures show the state at that
 * moment, not at registration.
 */
#include "game/defenders/HeroFigures.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/defenders/player.h"
#include "game/defenders/playerThoms.h"

namespace game {

namespace {

nlohmann::ordered_json Target(const engine::Handle<engine::GameObject>& target) {
  // An empty handle becomes JSON null, so the "target" key is present either way.
  if (!target) return nullptr;
  const engine::Vec2 p = target->transform().Position();
  return {{"name", target->name()}, {"x", p.x}, {"y", p.y}};
}

}  // namespace

void AddKnightFigures(player& knight) {
  // Each swing of the attack clip starts with this event.
  auto swings = std::make_shared<int>(0);
  // The event handler and the figures callback share this counter; the shared_ptr keeps it alive
  // after the function returns, and the count covers only swings from here on.
  knight.RegisterEvent("AttackStart", [swings] { ++*swings; });
  knight.world().liveFigures().Add(knight, "knight",
                                   [&knight, swings](nlohmann::ordered_json& out) {
                                     const engine::Vec2 p = knight.transform().Position();
                                     out = {{"x", p.x},
                                            {"y", p.y},
                                            {"target", Target(knight.target)},
                                            {"skillType", static_cast<int>(knight.skillType)},
                                            {"swings", *swings}};
                                   });
}

void AddArcherFigures(playerThoms& archer) {
  archer.world().liveFigures().Add(archer, "archer", [&archer](nlohmann::ordered_json& out) {
    out = {{"target", Target(archer.target)}};
  });
}

}  // namespace game
