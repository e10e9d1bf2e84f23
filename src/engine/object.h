#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace fk {

// The base of everything that can be referred to weakly: scene objects, components, and any manager whose methods
// are bound into delegates. A copy is a new object with its own identity.
class Object {
 public:
  Object() = default;
  Object(const Object&) {}
  // An object keeps its identity, so there is nothing to assign, from itself or another.
  Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  virtual ~Object() = default;

  // Expires when the object is gone.
  std::weak_ptr<const void> lifeline() const { return life_; }

 protected:
  // Makes every handle test false ahead of the destructor.
  void Expire() { life_.reset(); }

 private:
  std::shared_ptr<const void> life_ = std::make_shared<char>();
};

[[noreturn]] void ThrowDeadRef();

// The lifeline of an Object, also when it is known only through an interface such as ITouchable.
template <class T>
std::weak_ptr<const void> LifelineOf(const T& target) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<const Object&>(target).lifeline();
  } else {
    return dynamic_cast<const Object&>(target).lifeline();
  }
}

// A weak handle, for whatever outlives a call. It converts to a pointer, which is null once the object is destroyed;
// going through an empty or dead handle throws. T may be incomplete wherever the handle is only stored.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : target_(&target), life_(LifelineOf(target)) {}
  Ref(T* target) : target_(target), life_(target ? LifelineOf(*target) : std::weak_ptr<const void>()) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  operator T*() const { return get(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (life_.expired()) ThrowDeadRef();
    return *target_;
  }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace fk
