#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class Collider2D;
class GameObject;

// One collider of a contact pair and the objects whose components hear about it: the
// collider's own object and, when the collider sits on a child, the object of its body.
struct ContactSide {
  Collider2D* collider = nullptr;  // valid while the collider is in the world, see ContactTracker
  GameObject* object = nullptr;
  GameObject* bodyObject = nullptr;  // nullptr when it is `object`
  bool told = false;                 // this side has had its enter event
};

using ContactKey = std::pair<std::uint64_t, std::uint64_t>;

struct ContactEvent {
  enum class Kind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter };
  Kind kind = Kind::kTriggerEnter;
  ContactKey key{};
  // Filled for exits only, whose pair is gone by the time they are delivered; the other kinds
  // look their pair up again because an earlier handler may have ended it.
  ContactSide a;
  ContactSide b;
};

}  // namespace engine
