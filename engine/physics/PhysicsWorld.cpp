#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BodyShapes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D's recommended iterations; the game's bodies are few and slow.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr Vec2 kEarthGravity{0.0f, -9.81f};

b2Vec2 ToBox2d(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromBox2d(const b2Vec2& v) {
  return {v.x, v.y};
}

bool HasSolidFixture(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (!f->IsSensor()) return true;
  }
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(kEarthGravity) {}

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : contacts_(std::make_unique<ContactTracker>(layers_)),
      simulation_(std::make_unique<b2World>(ToBox2d(gravity))) {
  simulation_->SetContactListener(contacts_.get());
  simulation_->SetContactFilter(contacts_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Freeing Box2D's bodies must not report contacts of colliders that may be gone.
  simulation_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
  return FromBox2d(simulation_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  simulation_->SetGravity(ToBox2d(gravity));
  for (b2Body* body = simulation_->GetBodyList(); body; body = body->GetNext())
    body->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  layers_.SetCollision(a, b, collide);
  RefilterAll();
}

bool PhysicsWorld::LoadLayerMatrix(std::string_view json, std::string& error) {
  if (!layers_.Load(json, error)) return false;
  RefilterAll();
  return true;
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_)
    Refilter(*c);
}

void PhysicsWorld::Refilter(Collider2D& c) {
  for (int i = 0; i < c.fixtureCount_; ++i)
    c.fixtures_[i]->Refilter();
  // Box2D looks for the new pairs only at the end of the step unless a body moved; moving the
  // body onto itself lets the pairs begin in the coming step, as for a collider just enabled.
  c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
  WakeAround(*c.body_);
}

std::size_t PhysicsWorld::BodyCount() const {
  return static_cast<std::size_t>(simulation_->GetBodyCount());
}

std::size_t PhysicsWorld::ContactCount() const {
  return contacts_->PairCount();
}

void PhysicsWorld::FixedStep() {
  if (!world_) return;  // nothing has entered yet
  RemoveDestroyed();
  AddQueued();
  SyncTransformsToBodies();
  simulation_->SetContinuousPhysics(AnyContinuousBody());
  simulation_->Step(world_->time().FixedDeltaTime(), kVelocityIterations, kPositionIterations);
  SyncBodiesToTransforms();
  DeliverStepEvents();
  RemoveDestroyed();
}

bool PhysicsWorld::AnyContinuousBody() const {
  return std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* rb) {
    return rb->collisionDetection_ == CollisionDetectionMode2D::kContinuous && rb->body_ &&
           rb->simulated_;
  });
}

void PhysicsWorld::SceneUnloading() {
  // The scene's objects are about to go: forget them all without a word, so that their
  // OnDisable finds nothing left to end.
  contacts_->Clear();
  for (Rigidbody2D* rb : bodies_)
    rb->body_ = nullptr;
  for (Collider2D* c : colliders_) {
    c->body_ = nullptr;
    c->ownsBody_ = false;
    c->rigidbody_ = nullptr;
    c->fixtures_ = {};
    c->fixtureCount_ = 0;
  }
  for (b2Body* body = simulation_->GetBodyList(); body;) {
    b2Body* next = body->GetNext();
    simulation_->DestroyBody(body);
    body = next;
  }
  bodies_.clear();
  colliders_.clear();
  queuedBodies_.clear();
  queuedColliders_.clear();
  stepEvents_.clear();
}

void PhysicsWorld::NoteWorld(Component& component) {
  if (!world_) world_ = &component.world();
}

void PhysicsWorld::QueueBody(Rigidbody2D& body) {
  NoteWorld(body);
  body.physics_ = this;
  queuedBodies_.emplace_back(&body);
}

void PhysicsWorld::QueueCollider(Collider2D& collider) {
  NoteWorld(collider);
  collider.physics_ = this;
  queuedColliders_.emplace_back(&collider);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  Exits exits;
  DetachBody(body, exits);
  dispatcher_.Deliver(exits);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  Exits exits;
  DetachCollider(collider, exits);
  dispatcher_.Deliver(exits);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& body) {
  if (body.body_) ApplyBodySettings(body);
}

void PhysicsWorld::TriggerChanged(Collider2D& collider) {
  RemoveCollider(collider);
  if (collider.isActiveAndEnabled()) QueueCollider(collider);
}

void PhysicsWorld::RemoveDestroyed() {
  const auto dead = [](const Component* c) { return !c->IsAlive(); };
  // Handlers of the exits may destroy more; a few rounds settle it, the rest goes next step.
  for (int round = 0; round < 4; ++round) {
    if (std::none_of(bodies_.begin(), bodies_.end(), dead) &&
        std::none_of(colliders_.begin(), colliders_.end(), dead)) {
      return;
    }
    Exits exits;
    std::vector<Rigidbody2D*> deadBodies;
    std::copy_if(bodies_.begin(), bodies_.end(), std::back_inserter(deadBodies), dead);
    for (Rigidbody2D* rb : deadBodies)
      DetachBody(*rb, exits);
    std::vector<Collider2D*> deadColliders;
    std::copy_if(colliders_.begin(), colliders_.end(), std::back_inserter(deadColliders), dead);
    for (Collider2D* c : deadColliders)
      DetachCollider(*c, exits);
    dispatcher_.Deliver(exits);
  }
}

void PhysicsWorld::AddQueued() {
  if (queuedBodies_.empty() && queuedColliders_.empty()) return;
  Exits exits;
  std::vector<Handle<Rigidbody2D>> bodies;
  bodies.swap(queuedBodies_);
  for (const Handle<Rigidbody2D>& h : bodies) {
    Rigidbody2D* rb = h.get();
    if (rb && !rb->body_ && rb->isActiveAndEnabled()) CreateBody(*rb, exits);
  }
  std::vector<Handle<Collider2D>> colliders;
  colliders.swap(queuedColliders_);
  for (const Handle<Collider2D>& h : colliders) {
    Collider2D* c = h.get();
    if (c && !c->attached() && c->isActiveAndEnabled()) AttachCollider(*c, exits);
  }
  dispatcher_.Deliver(exits);
}

void PhysicsWorld::SyncTransformsToBodies() {
  for (Rigidbody2D* rb : bodies_) {
    const Transform& t = rb->transform();
    const std::uint64_t version = t.Version();
    if (version == rb->syncedVersion_) continue;
    WakeAround(*rb->body_);
    rb->body_->SetTransform(ToBox2d(t.Position()), t.Rotation() * kDeg2Rad);
    rb->syncedVersion_ = version;
    WakeAround(*rb->body_);
  }
  std::vector<Collider2D*> moved;
  for (Collider2D* c : colliders_) {
    const Transform& t = c->transform();
    if (c->gameObject().parent() != c->builtParent_) {
      c->builtParent_ = c->gameObject().parent();
      if (BodyFor(*c) != c->rigidbody_) moved.push_back(c);
    }
    if (c->ownsBody_) {
      const std::uint64_t version = t.Version();
      if (version != c->syncedVersion_) {
        // Where it was and where it is: what it leaves must hear so as well.
        WakeAround(*c->body_);
        c->body_->SetTransform(ToBox2d(t.Position()), t.Rotation() * kDeg2Rad);
        c->syncedVersion_ = version;
        WakeAround(*c->body_);
      }
    }
    const int layer = c->gameObject().layer();
    if (layer != c->layer_) {
      c->layer_ = layer;
      Refilter(*c);
    }
    // Box2D cannot reshape a fixture: a resized, rescaled or (on a child of its body) moved
    // collider gets new ones. Its pairs live on, because they are judged after the step.
    if (c->shapeDirty_ || RelativeVersion(*c) != c->relativeVersion_ ||
        t.LossyScale() != c->builtScale_) {
      DestroyFixtures(*c);
      BuildFixtures(*c);
      if (c->rigidbody_) ApplyBodySettings(*c->rigidbody_);
    }
  }
  // Put under another body (or none) by SetParent: it changes bodies, which ends its contacts.
  if (moved.empty()) return;
  Exits exits;
  for (Collider2D* c : moved) {
    DetachCollider(*c, exits);
    AttachCollider(*c, exits);
  }
  dispatcher_.Deliver(exits);
}

void PhysicsWorld::SyncBodiesToTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    const b2Body& body = *rb->body_;
    if (body.GetType() == b2_staticBody || !body.IsEnabled()) continue;
    Transform& t = rb->transform();
    t.SetPosition(FromBox2d(body.GetPosition()));
    if (!rb->freezeRotation_) t.SetRotation(body.GetAngle() * kRad2Deg);
  }
  // In a second pass, so that a body under another body's object keeps the version that the
  // parent's write gave it.
  for (Rigidbody2D* rb : bodies_)
    rb->syncedVersion_ = rb->transform().Version();
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb, Exits& exits) {
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = rb.bodyType_ == RigidbodyType2D::kStatic ? b2_staticBody : b2_dynamicBody;
  def.position = ToBox2d(t.Position());
  def.angle = t.Rotation() * kDeg2Rad;
  def.linearVelocity = ToBox2d(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = simulation_->CreateBody(&def);
  rb.physics_ = this;
  rb.syncedVersion_ = t.Version();
  bodies_.push_back(&rb);
  ApplyBodySettings(rb);
  // Colliders below that entered before this body sit on a static body or on a body farther up.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
    if (c->attached() && c->rigidbody_ != &rb && BodyFor(*c) == &rb) {
      DetachCollider(*c, exits);
      AttachCollider(*c, exits);
    }
  }
}

void PhysicsWorld::DetachBody(Rigidbody2D& rb, Exits& exits) {
  if (!rb.body_) return;
  rb.velocity_ = FromBox2d(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity();
  std::vector<Collider2D*> riders;
  for (Collider2D* c : colliders_) {
    if (c->rigidbody_ == &rb) riders.push_back(c);
  }
  // The colliders stay in play if their objects do: they become static or join another body
  // at the next step.
  for (Collider2D* c : riders) {
    DetachCollider(*c, exits);
    if (c->IsAlive()) queuedColliders_.emplace_back(c);
  }
  simulation_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  std::erase(bodies_, &rb);
}

void PhysicsWorld::AttachCollider(Collider2D& c, Exits& exits) {
  Rigidbody2D* rb = BodyFor(c);
  if (rb && !rb->body_) CreateBody(*rb, exits);
  c.physics_ = this;
  c.contactId_ = nextContactId_++;
  c.layer_ = c.gameObject().layer();
  c.rigidbody_ = rb;
  c.builtParent_ = c.gameObject().parent();
  if (rb) {
    c.body_ = rb->body_;
    c.ownsBody_ = false;
  } else {
    const Transform& t = c.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToBox2d(t.Position());
    def.angle = t.Rotation() * kDeg2Rad;
    c.body_ = simulation_->CreateBody(&def);
    c.ownsBody_ = true;
    c.syncedVersion_ = t.Version();
  }
  BuildFixtures(c);
  colliders_.push_back(&c);
  if (rb) ApplyBodySettings(*rb);
}

void PhysicsWorld::DetachCollider(Collider2D& c, Exits& exits) {
  if (!c.attached()) return;
  // Pairs first: Box2D's end-contact calls while the fixtures go then find nothing to count.
  contacts_->EndPairsOf(c, exits);
  Rigidbody2D* rb = c.rigidbody_;
  if (c.ownsBody_) {
    simulation_->DestroyBody(c.body_);
  } else {
    DestroyFixtures(c);
  }
  c.body_ = nullptr;
  c.ownsBody_ = false;
  c.rigidbody_ = nullptr;
  std::erase(colliders_, &c);
  if (rb && rb->body_) ApplyBodySettings(*rb);
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  ColliderShapes pieces;
  c.AppendShapes(pieces);
  const Transform& bodyTransform = c.rigidbody_ ? c.rigidbody_->transform() : c.transform();
  BodyShapes shapes;
  MakeBodyShapes(pieces, c.transform(), bodyTransform.Position(), bodyTransform.Rotation(), shapes);
  c.fixtureCount_ = 0;
  for (int i = 0; i < shapes.count; ++i) {
    b2FixtureDef def;
    def.shape = shapes.shapes[i];
    def.density = 1.0f;
    def.friction = c.friction_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixtures_[c.fixtureCount_++] = c.body_->CreateFixture(&def);
  }
  c.builtScale_ = c.transform().LossyScale();
  c.relativeVersion_ = RelativeVersion(c);
  c.shapeDirty_ = false;
  WakeAround(*c.body_);
}

// Box2D leaves a contact alone while neither body is awake, so a sleeping body would never
// meet a static trigger put, moved or reshaped over it: a static body that comes, moves or
// changes wakes the bodies it reaches. Any other body is woken itself, and the contacts of an
// awake body are all tested.
void PhysicsWorld::WakeAround(b2Body& body) {
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* other = fixture->GetBody();
      if (other->GetType() == b2_dynamicBody && !other->IsAwake()) other->SetAwake(true);
      return true;
    }
  } waker;
  body.SetAwake(true);
  if (body.GetType() != b2_staticBody) return;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
      simulation_->QueryAABB(&waker, f->GetAABB(i));
  }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  for (int i = 0; i < c.fixtureCount_; ++i)
    c.body_->DestroyFixture(c.fixtures_[i]);
  c.fixtures_ = {};
  c.fixtureCount_ = 0;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body& body = *rb.body_;
  b2BodyType type = b2_dynamicBody;
  float gravityScale = rb.gravityScale_;
  switch (rb.bodyType_) {
    case RigidbodyType2D::kDynamic:
      break;
    case RigidbodyType2D::kStatic:
      type = b2_staticBody;
      break;
    case RigidbodyType2D::kKinematic:
      // See Rigidbody2D: a kinematic body of triggers only is simulated as a dynamic one.
      type = HasSolidFixture(body) ? b2_kinematicBody : b2_dynamicBody;
      gravityScale = 0.0f;
      break;
  }
  body.SetType(type);
  body.SetGravityScale(gravityScale);
  body.SetFixedRotation(rb.freezeRotation_);
  body.SetEnabled(rb.simulated_);
  // A resting walker may sleep: its solver and its contacts cost nothing until something
  // touches or moves it (see WakeAround). Triggers and kinematic bodies stay awake.
  body.SetSleepingAllowed(rb.bodyType_ == RigidbodyType2D::kDynamic && HasSolidFixture(body));
  body.SetAwake(true);
}

Rigidbody2D* PhysicsWorld::BodyFor(const Collider2D& collider) {
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
    if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->enabled()) return rb;
  }
  return nullptr;
}

std::uint64_t PhysicsWorld::RelativeVersion(const Collider2D& collider) {
  // Versions add up along the parent chain, so the difference counts exactly the writes to the
  // objects between the collider and its body.
  if (!collider.rigidbody_) return 0;
  return collider.transform().Version() - collider.rigidbody_->transform().Version();
}

void PhysicsWorld::DeliverStepEvents() {
  stepEvents_.clear();
  contacts_->CollectStepEvents(stepEvents_);
  dispatcher_.Deliver(stepEvents_);
}

}  // namespace engine
