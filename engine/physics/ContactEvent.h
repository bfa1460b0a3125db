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

// Two colliders touching or overlapping (see ContactTracker).
struct ContactPair {
  ContactSide a;  // the collider with the lower contact id
  ContactSide b;
  int touching = 0;  // touching fixture contacts
  bool trigger = false;
  bool begun = false;  // the enter event has been issued
  // Ended by a collider that left (its exits are issued then); it counts as gone, and is
  // forgotten at the next step's collection, so that the events of this step may keep it.
  bool ended = false;
};

struct ContactEvent {
  enum class Kind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter };
  Kind kind = Kind::kTriggerEnter;
  ContactKey key{};
  // For the other kinds: their pair, which lasts until the next step's events are collected;
  // it is looked at again for each side because an earlier handler may have ended it.
  ContactPair* pair = nullptr;
  // Filled for exits only, whose pair is gone by the time they are delivered.
  ContactSide a;
  ContactSide b;
};

}  // namespace engine
