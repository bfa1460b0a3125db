#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/LayerMatrix.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Component;
class ContactTracker;
class Rigidbody2D;
class World;

// The 2D physics of the scene, on Box2D; 1 unit of the game world is 1 Box2D metre. The
// application adds it to the world (`world.AddSystem<PhysicsWorld>()`); bodies and colliders
// find it there. Each fixed step, after every FixedUpdate, it
//   1. lets go of destroyed bodies and colliders,
//   2. puts into the world the bodies and colliders enabled since the last step,
//   3. moves the bodies whose transforms were written,
//   4. steps Box2D by the fixed step of game time (so the time scale slows physics too),
//   5. writes the positions of moving bodies back to their transforms,
//   6. delivers the contact events of the step to the components of both objects.
//
// Contact events: a trigger pair raises OnTriggerEnter2D on its first step, OnTriggerStay2D on
// every step it overlaps (its first one included) and OnTriggerExit2D when it ends; a solid pair
// raises OnCollisionEnter2D when it begins. Handlers go to every living component, enabled or
// not, of the collider's object, and of its body's object when the collider sits on a child;
// `other` is the collider met. Box2D judges overlaps at the start of its step, from where the
// transforms put the bodies, so a body that moves into a trigger during a step is reported on
// the next one.
//
// A collider that is disabled or hidden ends its trigger pairs at once, and their exits are
// delivered right then. One that is destroyed hears nothing more, but its partners still hear
// the rest of the step in which it went, then its exits when that step is over (or, destroyed
// outside a step, when its object is freed at the end of the frame). Enabled again, a collider
// meets what it overlaps afresh on the next step. Game code never runs inside Box2D's callbacks,
// so it may create, destroy, show, hide and move anything from a handler.
//
// A collider put under another object by SetParent changes to that object's body at the next
// step, which ends its contacts as disabling would.
//
// Box2D meets a pair only when one body is dynamic (see Rigidbody2D for kinematic triggers):
// give moving things a body, and let static triggers wait for dynamic ones. A dynamic body with
// a solid collider may sleep once it has rested half a second (a monster stopped at the gate):
// Box2D then neither solves it nor tests its contacts, and it keeps those it had. Since a
// sleeping body would meet nothing that does not move, every collider that enters, moves,
// changes shape or layer wakes the bodies it reaches; triggers and kinematic bodies never sleep.
class PhysicsWorld final : public WorldSystem {
 public:
  PhysicsWorld();
  explicit PhysicsWorld(Vec2 gravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Units per second squared; Earth's by default.
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Whether objects on these layers meet; every pair meets until told otherwise.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }
  // Replaces the layer names and matrix by those of content (format in LayerMatrix::Load).
  bool LoadLayerMatrix(std::string_view json, std::string& error);
  // The layer of that name in the loaded matrix, or -1.
  int LayerIndex(std::string_view name) const { return layers_.LayerIndex(name); }
  const LayerMatrix& layers() const { return layers_; }

  // Box2D bodies in the world: one per Rigidbody2D and one per static collider.
  std::size_t BodyCount() const;
  // Pairs of colliders touching or overlapping after the last step.
  std::size_t ContactCount() const;

  void FixedStep() override;
  void SceneUnloading() override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  using Exits = std::vector<ContactEvent>;

  // Called by the components.
  void NoteWorld(Component& component);
  void QueueBody(Rigidbody2D& body);
  void QueueCollider(Collider2D& collider);
  void RemoveBody(Rigidbody2D& body);
  void RemoveCollider(Collider2D& collider);
  void BodySettingsChanged(Rigidbody2D& body);
  void TriggerChanged(Collider2D& collider);

  void RemoveDestroyed();
  void AddQueued();
  void SyncTransformsToBodies();
  bool AnyContinuousBody() const;
  void SyncBodiesToTransforms();
  void DeliverStepEvents();

  void CreateBody(Rigidbody2D& body, Exits& exits);
  void DetachBody(Rigidbody2D& body, Exits& exits);
  void AttachCollider(Collider2D& collider, Exits& exits);
  void DetachCollider(Collider2D& collider, Exits& exits);
  void BuildFixtures(Collider2D& collider);
  void DestroyFixtures(Collider2D& collider);
  void ApplyBodySettings(Rigidbody2D& body);
  static Rigidbody2D* BodyFor(const Collider2D& collider);
  static std::uint64_t RelativeVersion(const Collider2D& collider);

  void WakeAround(b2Body& body);
  void RefilterAll();
  void Refilter(Collider2D& collider);

  World* world_ = nullptr;  // learned from the first component that enters
  LayerMatrix layers_;
  std::unique_ptr<ContactTracker> contacts_;
  ContactDispatcher dispatcher_;
  std::unique_ptr<b2World> simulation_;

  // In the world, in the order they entered, which keeps the simulation repeatable.
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  // Enabled since the last step; they enter at the start of the next one.
  std::vector<Handle<Rigidbody2D>> queuedBodies_;
  std::vector<Handle<Collider2D>> queuedColliders_;
  std::vector<ContactEvent> stepEvents_;
  std::uint64_t nextContactId_ = 1;
};

}  // namespace engine
