#include "game/scene/LookReaders.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "game/presentation/camera.h"
#include "game/presentation/enviorment.h"
#include "game/presentation/logo.h"
#include "game/presentation/tuto.h"
#include "game/presentation/weather.h"
#include "game/presentation/wind.h"
#include "game/scene/ReaderHelpers.h"

namespace game {

using Context = PrefabBuilder::Context;
using nlohmann::json;

namespace {

using readers::ComponentRef;
using readers::ObjectRef;

// {"attackButton": path, "autoAttack": path, "tutoObj": [four paths]}
void ReadTuto(engine::GameObject& o, const json& s, Context& c) {
  auto& finger = o.AddComponent<tuto>();
  ComponentRef(c, s, "attackButton", finger.attackButton, "button");
  ComponentRef(c, s, "autoAttack", finger.autoAttack, "animator");
  const auto it = s.find("tutoObj");
  if (it == s.end()) return;
  if (!it->is_array() || it->size() != finger.tutoObj.size())
    c.Fail("\"tutoObj\" must list 4 object paths");
  for (std::size_t i = 0; i < finger.tutoObj.size(); ++i)
    ObjectRef(c, json{{"path", (*it)[i]}}, "path", finger.tutoObj[i]);
}

void ReadWeather(engine::GameObject& o, const json& s, Context& c) {
  auto& w = o.AddComponent<weather>();
  ObjectRef(c, s, "tree", w.tree);
  ObjectRef(c, s, "rain", w.rain);
  ObjectRef(c, s, "star", w.star);
  ComponentRef(c, s, "anim", w.anim, "animator");
}

void ReadEnviorment(engine::GameObject& o, const json& s, Context& c) {
  auto& piece = o.AddComponent<enviorment>();
  piece.speed = c.Float(s, "speed", piece.speed);
  if (piece.speed < 0.0f) c.Fail("\"speed\" must not be negative");
}

}  // namespace

void RegisterLookReaders(PrefabBuilder& b) {
  b.Register("tuto", ReadTuto);
  b.Register("camera", [](engine::GameObject& o, const json& s, Context& c) {
    ComponentRef(c, s, "anim", o.AddComponent<camera>().anim, "animator");
  });
  b.Register("weather", ReadWeather);
  b.Register("wind", [](engine::GameObject& o, const json&, Context&) { o.AddComponent<wind>(); });
  b.Register("enviorment", ReadEnviorment);
  b.Register("logo", [](engine::GameObject& o, const json&, Context&) { o.AddComponent<logo>(); });
}

}  // namespace game
