#include "engine/physics/ContactDispatcher.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

// A contact handler with the bit that says a component has it and its name for the log.
struct ContactHandlerCall {
  void (Component::*call)(Collider2D&);
  std::uint8_t bit;
  const char* name;
};

namespace {

constexpr ContactHandlerCall kEnter{&Component::OnTriggerEnter2D, Component::kTriggerEnter,
                                    "OnTriggerEnter2D"};
constexpr ContactHandlerCall kStay{&Component::OnTriggerStay2D, Component::kTriggerStay,
                                   "OnTriggerStay2D"};
constexpr ContactHandlerCall kExit{&Component::OnTriggerExit2D, Component::kTriggerExit,
                                   "OnTriggerExit2D"};
constexpr ContactHandlerCall kCollision{&Component::OnCollisionEnter2D, Component::kCollisionEnter,
                                        "OnCollisionEnter2D"};

}  // namespace

void ContactDispatcher::Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& event : events)
    Deliver(event);
}

void ContactDispatcher::Deliver(const ContactEvent& event) {
  using Kind = ContactEvent::Kind;
  if (event.kind == Kind::kTriggerExit) {
    const ContactHandlerCall& exit = kExit;
    if (event.a.told && event.a.collider->IsAlive()) {
      Tell(event.a.object, event.a.bodyObject, *event.b.collider, exit);
    }
    if (event.b.told && event.b.collider->IsAlive()) {
      Tell(event.b.object, event.b.bodyObject, *event.a.collider, exit);
    }
    return;
  }
  const ContactHandlerCall& handler = event.kind == Kind::kTriggerEnter  ? kEnter
                                      : event.kind == Kind::kTriggerStay ? kStay
                                                                         : kCollision;
  const bool entering = event.kind != Kind::kTriggerStay;
  for (int side = 0; side < 2; ++side) {
    // Looked up again for each side: the first side's handlers may have ended the pair, and
    // then its exits went to the sides already told. A collider destroyed by a handler of this
    // step keeps its pairs until the step is over, so the partner still hears of the contact.
    ContactPair* pair = event.pair;
    if (pair->ended) return;
    ContactSide& self = side == 0 ? pair->a : pair->b;
    const ContactSide& other = side == 0 ? pair->b : pair->a;
    if (!self.collider->IsAlive()) continue;  // a destroyed collider hears nothing more
    if (entering) {
      if (self.told) continue;
      self.told = true;
    } else if (!self.told) {
      continue;  // its enter was skipped: the pair will end without a word to this side
    }
    Tell(self.object, self.bodyObject, *other.collider, handler);
  }
}

void ContactDispatcher::Tell(GameObject* object, GameObject* bodyObject, Collider2D& other,
                             const ContactHandlerCall& handler) {
  Tell(*object, other, handler);
  if (bodyObject) Tell(*bodyObject, other, handler);
}

void ContactDispatcher::Tell(GameObject& object, Collider2D& other,
                             const ContactHandlerCall& handler) {
  // By index: a handler may add components to the object. Most components have no contact
  // handler of their own and are passed by.
  const std::uint8_t bit = handler.bit;
  if (!(object.ContactHandlers() & bit)) return;
  const auto& components = object.components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size() && object.IsAlive(); ++i) {
    Component* c = components[i].get();
    if ((c->ContactHandlers() & bit) && c->IsAlive())
      GuardCallback(*c, handler.name, [&] { (c->*handler.call)(other); });
  }
}

}  // namespace engine
