#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/bridge/java_object.h"

namespace fk {

// As a parameter: an object of exactly that class or interface. A plain JavaObject stands for any.
template <const char* kName>
struct JavaOf : JavaObject {
  static constexpr const char* kTypeName = kName;
};

// As the first parameter: the object that is called. It is no argument.
struct JavaThis : JavaObject {};

// A class behind the bridge. Each member is a lambda, whose parameters are the argument types that a call must have:
// bool, int, std::int64_t, float, std::string, std::vector<std::string>, JavaObject or JavaOf.
class JavaType : public std::enable_shared_from_this<JavaType> {
 public:
  explicit JavaType(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // What the lambda returns, if anything, becomes the state of the new object.
  template <class F>
  JavaType& Constructor(F make) {
    return Add<Form::Constructor>("", std::function(std::move(make)));
  }
  template <class F>
  JavaType& Method(std::string name, F body) {
    return Add<Form::Method>(std::move(name), std::function(std::move(body)));
  }
  template <class F>
  JavaType& Static(std::string name, F body) {
    return Add<Form::StaticMethod>(std::move(name), std::function(std::move(body)));
  }
  template <class F>
  JavaType& Field(std::string name, F get) {
    return Add<Form::Field>(std::move(name), std::function(std::move(get)));
  }
  template <class F>
  JavaType& StaticField(std::string name, F get) {
    return Add<Form::StaticField>(std::move(name), std::function(std::move(get)));
  }
  template <class F>
  JavaType& StaticFieldSetter(std::string name, F set) {
    return Add<Form::StaticFieldSetter>(std::move(name), std::function(std::move(set)));
  }

  // An object, made without a constructor.
  JavaObject Make(std::any state = {}) const { return JavaObject(shared_from_this(), std::move(state)); }
  JavaValue Invoke(const JavaObject& self, detail::JavaForm form, std::string_view name,
                   std::span<const JavaValue> args) const;

 private:
  using Form = detail::JavaForm;

  struct Member {
    Form form;
    std::string name;
    std::vector<std::string> parameters;
    // Takes the object first, if the lambda asks for it, and then the arguments.
    std::function<JavaValue(std::span<const JavaValue>)> call;
    bool takesThis = false;
  };

  static std::string TypeNameOf(const JavaValue& value);
  static bool Fits(const std::string& parameter, const JavaValue& argument);

  template <class T>
  static void Declare(Member& member) {
    if constexpr (std::is_same_v<T, JavaThis>) {
      member.takesThis = true;
    } else if constexpr (requires { T::kTypeName; }) {
      member.parameters.push_back(T::kTypeName);
    } else {
      member.parameters.push_back(TypeNameOf(T()));
    }
  }

  template <Form kForm, class R, class... Args>
  JavaType& Add(std::string name, std::function<R(Args...)> body) {
    Member member{kForm, std::move(name)};
    (Declare<std::remove_cvref_t<Args>>(member), ...);
    member.call = [this, body = std::move(body)](std::span<const JavaValue> values) {
      return Apply<kForm>(body, values, std::index_sequence_for<Args...>());
    };
    members_.push_back(std::move(member));
    return *this;
  }

  template <Form kForm, class R, class... Args, std::size_t... kIndex>
  JavaValue Apply(const std::function<R(Args...)>& body, std::span<const JavaValue> values,
                  std::index_sequence<kIndex...>) const {
    const auto call = [&] { return body(detail::FromJava<std::remove_cvref_t<Args>>(values[kIndex])...); };
    if constexpr (std::is_void_v<R>) {
      call();
      return kForm == Form::Constructor ? JavaValue(Make()) : JavaValue();
    } else if constexpr (kForm == Form::Constructor) {
      return Make(call());
    } else {
      return call();
    }
  }

  std::string name_;
  std::vector<Member> members_;
};

// An object of the game that implements an interface, for a plug-in to call back. That happens on the plug-in's thread,
// so its methods capture by value and touch nothing of the game.
class JavaProxy : public JavaObject {
 public:
  explicit JavaProxy(std::string interfaceName) : JavaProxy(std::make_shared<JavaType>(std::move(interfaceName))) {}

  template <class F>
  void Implement(std::string method, F body) {
    methods_->Method(std::move(method), std::move(body));
  }

 private:
  explicit JavaProxy(std::shared_ptr<JavaType> methods) : JavaObject(methods), methods_(std::move(methods)) {}

  std::shared_ptr<JavaType> methods_;
};

}  // namespace fk
