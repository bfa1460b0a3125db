#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/scene/Prefab.h"

namespace game::readers {

// Points `out` at the component T on the object a setting names, once everything is built.
template <class T, class Field>
void ComponentRefAs(PrefabBuilder::Context& c, const nlohmann::json& s, std::string_view key,
                    engine::Handle<Field>& out, const char* what) {
  c.Reference(s, key, [&out, what](engine::GameObject& target) -> std::string {
    T* component = target.GetComponent<T>();
    if (!component) return "\"" + target.Path() + "\" has no " + what;
    out = component;
    return "";
  });
}

template <class T>
void ComponentRef(PrefabBuilder::Context& c, const nlohmann::json& s, std::string_view key,
                  engine::Handle<T>& out, const char* what) {
  ComponentRefAs<T>(c, s, key, out, what);
}

// Points `out` at the object a setting names.
inline void ObjectRef(PrefabBuilder::Context& c, const nlohmann::json& s, std::string_view key,
                      engine::Handle<engine::GameObject>& out) {
  c.Reference(s, key, [&out](engine::GameObject& target) -> std::string {
    out = &target;
    return "";
  });
}

// Points each of `out` at the objects a fixed-length list of paths names, in order.
template <std::size_t N>
void ObjectArray(PrefabBuilder::Context& c, const nlohmann::json& s, std::string_view key,
                 std::array<engine::Handle<engine::GameObject>, N>& out) {
  const auto it = s.find(std::string(key));
  if (it == s.end()) return;
  if (!it->is_array() || it->size() != N)
    c.Fail("\"" + std::string(key) + "\" must list " + std::to_string(N) + " object paths");
  for (std::size_t i = 0; i < N; ++i) {
    const nlohmann::json one = {{"path", (*it)[i]}};
    ObjectRef(c, one, "path", out[i]);
  }
}

}  // namespace game::readers
