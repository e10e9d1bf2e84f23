// Calls into the phone's plug-in classes, which are stand-ins here (see java_bridge.h). A call finds its method by the
// exact class, name, static or instance form and argument types; for anything else it throws JavaError.
//
//   const JavaObject pedometer = JavaClass("com.qrvplugin.pedometer.Pedometer").New(CurrentActivity());
//   const int steps = pedometer.CallStatic<int>("GetSteps");
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace fk {

class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaObject;
class JavaType;

// Null is an empty JavaObject, and fits a text, a text array or an object. The first alternative is "no result".
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                               std::vector<std::string>, JavaObject>;

// A shared handle to an object, or null. Any thread may call through one.
class JavaObject {
 public:
  JavaObject() = default;
  // For stand-ins: an object that holds a state of their own.
  explicit JavaObject(std::shared_ptr<const JavaType> type, std::any state = {});

  explicit operator bool() const { return bool(instance_); }
  bool operator==(const JavaObject&) const = default;

  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... args) const;
  // The static members of the object's class.
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const;
  template <class R>
  R Get(std::string_view field) const;
  template <class R>
  R GetStatic(std::string_view field) const;
  template <class T>
  void SetStatic(std::string_view field, const T& value) const;

  const JavaType& type() const;
  template <class T>
  T& state() const {
    return std::any_cast<T&>(anyState());
  }

 private:
  struct Instance;

  Instance& instance() const;
  std::any& anyState() const;

  std::shared_ptr<Instance> instance_;
};

// A class by its fully qualified name. Look it up on the main thread.
class JavaClass {
 public:
  explicit JavaClass(std::string_view name);

  template <class... Args>
  JavaObject New(const Args&... args) const;
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    return statics_.CallStatic<R>(method, args...);
  }
  template <class R>
  R GetStatic(std::string_view field) const {
    return statics_.GetStatic<R>(field);
  }

 private:
  JavaObject statics_;
};

// The engine's player class, and what its static field "currentActivity" holds.
inline constexpr char kPlayerClass[] = "org.fendrake.engine.Player";
JavaObject CurrentActivity();

namespace detail {

enum class JavaForm { Constructor, Method, StaticMethod, Field, StaticField, StaticFieldSetter };

JavaValue InvokeJava(const JavaObject& target, JavaForm form, std::string_view name, std::vector<JavaValue> args);

template <class T>
T FromJava(const JavaValue& value) {
  if constexpr (std::is_base_of_v<JavaObject, T> && !std::is_same_v<T, JavaObject>) {
    return T{FromJava<JavaObject>(value)};
  } else if constexpr (!std::is_void_v<T>) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    const JavaObject* object = std::get_if<JavaObject>(&value);
    if (std::is_class_v<T> && object && !*object) return T();
    throw JavaError("a Java value is not of the type that it is read as");
  }
}

}  // namespace detail

template <class R, class... Args>
R JavaObject::Call(std::string_view method, const Args&... args) const {
  return detail::FromJava<R>(detail::InvokeJava(*this, detail::JavaForm::Method, method, {JavaValue(args)...}));
}

template <class R, class... Args>
R JavaObject::CallStatic(std::string_view method, const Args&... args) const {
  return detail::FromJava<R>(detail::InvokeJava(*this, detail::JavaForm::StaticMethod, method, {JavaValue(args)...}));
}

template <class R>
R JavaObject::Get(std::string_view field) const {
  return detail::FromJava<R>(detail::InvokeJava(*this, detail::JavaForm::Field, field, {}));
}

template <class R>
R JavaObject::GetStatic(std::string_view field) const {
  return detail::FromJava<R>(detail::InvokeJava(*this, detail::JavaForm::StaticField, field, {}));
}

template <class T>
void JavaObject::SetStatic(std::string_view field, const T& value) const {
  detail::InvokeJava(*this, detail::JavaForm::StaticFieldSetter, field, {JavaValue(value)});
}

template <class... Args>
JavaObject JavaClass::New(const Args&... args) const {
  return detail::FromJava<JavaObject>(
      detail::InvokeJava(statics_, detail::JavaForm::Constructor, "", {JavaValue(args)...}));
}

}  // namespace fk
