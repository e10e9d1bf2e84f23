#pragma once

#include <memory>

namespace fk {

namespace detail {

struct SingletonSlot {
  void* instance = nullptr;
  bool constructing = false;
};

template <class T>
inline SingletonSlot singletonSlot;

void CreateSingleton(SingletonSlot& slot, std::shared_ptr<void> (*create)());
void DestroySingleton(SingletonSlot& slot);

}  // namespace detail

// The one T of the running game, made on first use. This is where all state lives that is not in a scene: the engine
// destroys singletons at shutdown, the newest first, so a second engine in the same process starts clean. Main thread
// only. Asking for a singleton from inside its own constructor throws.
template <class T>
T& Singleton() {
  detail::SingletonSlot& slot = detail::singletonSlot<T>;
  if (!slot.instance) detail::CreateSingleton(slot, []() -> std::shared_ptr<void> { return std::make_shared<T>(); });
  return *static_cast<T*>(slot.instance);
}

// Null before the first use and during destruction; for destructors, which must not create anything.
template <class T>
T* SingletonIfAny() {
  return static_cast<T*>(detail::singletonSlot<T>.instance);
}

// The next use makes a new one.
template <class T>
void DestroySingleton() {
  detail::DestroySingleton(detail::singletonSlot<T>);
}

void DestroyAllSingletons();

}  // namespace fk
