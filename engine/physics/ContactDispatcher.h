#pragma once

#include <vector>

#include "engine/physics/ContactEvent.h"

namespace engine {

class Component;
struct ContactHandlerCall;

// Calls the contact handlers of the components of both objects of each event. Handlers may do
// anything, ending the very pair being delivered included, so every side is checked again just
// before it is told.
class ContactDispatcher {
 public:
  void Deliver(const std::vector<ContactEvent>& events);
  void Deliver(const ContactEvent& event);

 private:
  static void Tell(GameObject* object, GameObject* bodyObject, Collider2D& other,
                   const ContactHandlerCall& handler);
  static void Tell(GameObject& object, Collider2D& other, const ContactHandlerCall& handler);
};

}  // namespace engine
