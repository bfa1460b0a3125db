#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Anything a handle can point at: scene objects and components. Copying an Object gives the copy
// a life of its own; destroying it (World::Destroy) ends the life at once, so every handle to it
// tests empty from that moment, even though the memory is only released at the end of the frame.
class Object {
 public:
  Object() = default;
  Object(const Object&) : life_(std::make_shared<char>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  bool IsAlive() const { return life_ != nullptr; }

 protected:
  void EndLife() { life_.reset(); }

 private:
  template <class T>
  friend class Handle;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

// A weak reference to an Object. It never owns and never dangles: once the target is destroyed,
// get() returns nullptr and the handle converts to false.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) life_ = static_cast<const Object*>(target)->life_;
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
