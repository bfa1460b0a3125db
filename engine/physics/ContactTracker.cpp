/*
 * Folds Box2D's contacts between fixtures into one record per pair of colliders, and turns those
 * records into enter, stay and exit events. BeginContact and EndContact only count touching
 * fixtures; CollectStepEvents then walks the pairs in key order and issues events. EndPairsOf ends
 * a collider's pairs outside that walk and hands back their trigger exits.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// The same key for either order of fixtures: ids (7, 3) and (3, 7) both give {3, 7}.
ContactKey KeyOf(std::uint64_t idA, std::uint64_t idB) {
  return idA < idB ? ContactKey{idA, idB} : ContactKey{idB, idA};
}

}  // namespace

Collider2D* ContactTracker::ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

ContactSide ContactTracker::SideOf(Collider2D& collider) {
  ContactSide side;
  side.collider = &collider;
  side.object = &collider.gameObject();
  if (collider.rigidbody_ && &collider.rigidbody_->gameObject() != side.object) {
    side.bodyObject = &collider.rigidbody_->gameObject();
  }
  return side;
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return layers_->Collide(ColliderOf(fixtureA)->layer_, ColliderOf(fixtureB)->layer_);
}

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == b) return;
  if (b->contactId_ < a->contactId_) std::swap(a, b);
  Pair& pair = pairs_[KeyOf(a->contactId_, b->contactId_)];
  // A null collider marks a record that the lookup has just created.
  if (pair.a.collider == nullptr) {
    pair.a = SideOf(*a);
    pair.b = SideOf(*b);
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  }
  // A capsule touching a box with two of its pieces counts 2, so the pair lasts until both have
  // parted.
  ++pair.touching;
}

void ContactTracker::EndContact(b2Contact* contact) {
  const Collider2D* a = ColliderOf(contact->GetFixtureA());
  const Collider2D* b = ColliderOf(contact->GetFixtureB());
  const auto it = pairs_.find(KeyOf(a->contactId_, b->contactId_));
  // Unknown when the pair was ended by hand just before Box2D destroyed the fixtures.
  if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

void ContactTracker::CollectStepEvents(std::vector<ContactEvent>& out) {
  using Kind = ContactEvent::Kind;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    if (pair.ended) {
      it = pairs_.erase(it);
      --ended_;
      continue;
    }
    // A pair that began and ended since the last collection was never told, so it goes without any
    // event.
    if (pair.touching == 0) {
      if (pair.trigger && (pair.a.told || pair.b.told)) {
        out.push_back({Kind::kTriggerExit, it->first, nullptr, pair.a, pair.b});
      }
      it = pairs_.erase(it);
      continue;
    }
    if (!pair.begun) {
      pair.begun = true;
      // The event may point into the map, since std::map keeps its elements in place when others
      // come or go.
      out.push_back(
          {pair.trigger ? Kind::kTriggerEnter : Kind::kCollisionEnter, it->first, &pair, {}, {}});
    }
    if (pair.trigger) out.push_back({Kind::kTriggerStay, it->first, &pair, {}, {}});
    ++it;
  }
}

void ContactTracker::EndPairsOf(const Collider2D& collider, std::vector<ContactEvent>& exits) {
  const std::uint64_t id = collider.contactId_;
  for (auto& [key, pair] : pairs_) {
    if ((key.first != id && key.second != id) || pair.ended) continue;
    if (pair.trigger && (pair.a.told || pair.b.told)) {
      exits.push_back({ContactEvent::Kind::kTriggerExit, key, nullptr, pair.a, pair.b});
    }
    // Only marked, not erased, because events already collected may still point to this pair.
    pair.ended = true;
    ++ended_;
  }
}

}  // namespace engine
