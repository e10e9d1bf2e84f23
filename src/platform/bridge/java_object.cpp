/*
 * Copies of a handle share one Instance, which pairs an object's class with its state, and a call
 * made through a handle ends in the Invoke of that class.
 */
#include "platform/bridge/java_object.h"

#include "platform/bridge/java_bridge.h"

namespace fk {

struct JavaObject::Instance {
  std::shared_ptr<const JavaType> type;
  std::any state;
};

JavaObject::JavaObject(std::shared_ptr<const JavaType> type, std::any state)
    : instance_(new Instance{std::move(type), std::move(state)}) {}

JavaObject::Instance& JavaObject::instance() const {
  if (!instance_) throw JavaError("a Java object that is null was used");
  return *instance_;
}

const JavaType& JavaObject::type() const { return *instance().type; }
std::any& JavaObject::anyState() const { return instance().state; }

// The class is represented by an object without state, so static members and constructors can go
// through InvokeJava like any other call.
JavaClass::JavaClass(std::string_view name) : statics_(JavaBridge::instance().Find(name).Make()) {}

JavaObject CurrentActivity() { return JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity"); }

JavaValue detail::InvokeJava(const JavaObject& target, JavaForm form, std::string_view name,
                             std::vector<JavaValue> args) {
  return target.type().Invoke(target, form, name, args);
}

}  // namespace fk
