#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/object.h"

namespace fk {

template <class Signature>
class Delegate;

// A callback that is safe to keep. Bound to an owner, it does nothing once the owner is gone; calling an empty one does
// nothing either; and it may be replaced or cleared from inside its own call. Two delegates are equal when they name
// the same method of the same object, the same plain function, or are copies of each other.
//
//   {this, &Shop::OnAnswer}      {this, [this, id] { Refresh(id); }}      [](int value) { ... }      &PlainFunction
//
// A target that takes no parameters may stand for any signature.
template <class R, class... Args>
class Delegate<R(Args...)> {
  template <class F, class... Bound>
  static constexpr bool kFits =
      std::is_invocable_r_v<R, F&, Bound..., Args...> || std::is_invocable_r_v<R, F&, Bound...>;

 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<F, Delegate> && kFits<F>)
  Delegate(F function) {
    if constexpr (std::is_class_v<F> && requires { function == nullptr; }) {
      if constexpr (!std::is_empty_v<F>) {
        if (function == nullptr) return;
      }
    }
    Bind(nullptr, {}, std::move(function));
  }

  template <class T, class F>
    requires(std::is_member_function_pointer_v<F> && kFits<F, T*>)
  Delegate(T* owner, F method) {
    Bind(dynamic_cast<const void*>(owner), LifelineOf(*owner), method, owner);
  }

  template <class T, class F>
    requires(!std::is_member_function_pointer_v<F> && kFits<F>)
  Delegate(T* owner, F function) {
    Bind(dynamic_cast<const void*>(owner), LifelineOf(*owner), std::move(function));
  }

  template <class T, class F>
  Delegate(const Ref<T>& owner, F function) : Delegate(&*owner, std::move(function)) {}

  // False when empty, or when the owner is gone.
  explicit operator bool() const { return target_ && (!target_->owner || !target_->life.expired()); }

  // Gives R's default value when there is nothing to call.
  R operator()(Args... args) const {
    if (!*this) return R();
    const auto running = target_;
    return running->call(std::forward<Args>(args)...);
  }

  bool IsBoundTo(const Object& owner) const { return target_ && target_->owner == dynamic_cast<const void*>(&owner); }

  // Equal delegates hash alike.
  std::size_t hash() const {
    if (!target_ || target_->key == Key{}) return std::hash<const void*>()(target_.get());
    const std::string_view key(reinterpret_cast<const char*>(target_->key.data()), target_->key.size());
    return std::hash<std::string_view>()(key) + std::hash<const void*>()(target_->owner);
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.target_ == b.target_) return true;
    return a && b && a.target_->key != Key{} && a.target_->key == b.target_->key &&
           a.target_->owner == b.target_->owner;
  }

 private:
  // The bytes of a function or method pointer; all zero for a lambda, which has no identity but its own.
  using Key = std::array<unsigned char, 16>;

  struct Target {
    std::function<R(Args...)> call;
    const void* owner;
    std::weak_ptr<const void> life;
    Key key;
  };

  template <class F, class... Bound>
  void Bind(const void* owner, std::weak_ptr<const void> life, F function, Bound... bound) {
    Key key{};
    if constexpr (!std::is_class_v<F>) std::memcpy(key.data(), &function, sizeof function);
    auto call = [function = std::move(function), bound...]([[maybe_unused]] Args... args) mutable -> R {
      if constexpr (std::is_invocable_v<F&, Bound..., Args...>) {
        return static_cast<R>(std::invoke(function, bound..., std::forward<Args>(args)...));
      } else {
        return static_cast<R>(std::invoke(function, bound...));
      }
    };
    target_.reset(new Target{std::move(call), owner, std::move(life), key});
  }

  std::shared_ptr<const Target> target_;
};

using Action = Delegate<void()>;

}  // namespace fk
