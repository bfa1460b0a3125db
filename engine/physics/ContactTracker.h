#pragma once

#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace engine {

class LayerMatrix;

// Listens to Box2D and keeps the set of touching collider pairs. Box2D reports fixtures, and a
// capsule is three of them, so a pair counts its touching fixture contacts; whether a pair began
// or ended is decided after the step from that count, which also lets a body be rebuilt or
// retyped (Box2D then ends and restarts its contacts) without a false exit and enter.
//
// A pair never outlives the registration of its colliders: the physics world ends the pairs of a
// collider before it leaves (on OnDisable, or at the next sweep once the collider is destroyed,
// which is before its memory is freed at the end of the frame), so the collider pointers of a
// pair stay valid.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactTracker(const LayerMatrix& layers) : layers_(&layers) {}

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // The events of the step just taken, in pair order: an enter (and, for triggers, the stay of
  // that same step) for each new pair, a stay for each lasting trigger pair, an exit for each
  // ended trigger pair. Ended pairs are forgotten.
  void CollectStepEvents(std::vector<ContactEvent>& out);
  // Ends every pair of the collider, adding the exits owed to the sides already entered. A
  // collider leaves for good (it comes back with a new contact id), so no pair of it begins
  // again.
  void EndPairsOf(const Collider2D& collider, std::vector<ContactEvent>& exits);

  using Pair = ContactPair;
  std::size_t PairCount() const { return pairs_.size() - ended_; }
  void Clear() {
    pairs_.clear();
    ended_ = 0;
  }

 private:
  static Collider2D* ColliderOf(b2Fixture* fixture);
  static ContactSide SideOf(Collider2D& collider);

  const LayerMatrix* layers_;
  std::map<ContactKey, Pair> pairs_;
  std::size_t ended_ = 0;  // pairs ended but not yet forgotten
};

}  // namespace engine
