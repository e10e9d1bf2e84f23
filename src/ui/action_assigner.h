// Wiring by name: a handler slot of one component is bound to a method of another.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/delegate.h"

namespace fk {

class SceneObject;

// One binding. Its owner runs it when it is created, and it then replaces whatever the slot held: leave it unset on a
// slot that code fills.
class ActionAssigner : public Object {
 public:
  Ref<SceneObject> target;
  Ref<Component> assignToComponent;
  std::string assignToFieldName;
  Ref<Component> assignWhatComponent;
  std::string assignWhatMethodName;

  // Binds once, if the settings are complete.
  void OnCreate();
  void AssignDelegate() const;

 private:
  bool IsComplete() const;

  bool alreadyAssigned_ = false;
};

// The members that a component offers by name.
class MemberTable {
 public:
  struct Slot {
    // Gives false for a method of another signature.
    std::function<bool(const std::any& method)> assign;
    std::optional<ActionAssigner>* assigner = nullptr;
  };

  std::map<std::string, Slot> slots;
  std::map<std::string, std::any> methods;

  // A slot takes a method of its own signature, or one without parameters.
  template <class Signature>
  void AddProperty(std::string name, std::function<void(Delegate<Signature>)> setter,
                   std::optional<ActionAssigner>* assigner = nullptr) {
    const auto assign = [setter = std::move(setter)](const std::any& method) {
      const auto* exact = std::any_cast<Delegate<Signature>>(&method);
      const auto* plain = std::any_cast<Action>(&method);
      if (exact || plain) setter(exact ? *exact : Delegate<Signature>(*plain));
      return exact || plain;
    };
    slots[std::move(name)] = {assign, assigner};
  }
  template <class Signature>
  void AddField(std::string name, Delegate<Signature>& field, std::optional<ActionAssigner>* assigner = nullptr) {
    AddProperty<Signature>(std::move(name), [&field](Delegate<Signature> handler) { field = handler; }, assigner);
  }
  template <class T, class... Args>
  void AddMethod(std::string name, T* owner, void (T::*method)(Args...)) {
    methods[std::move(name)] = Delegate<void(std::remove_cvref_t<Args>...)>(owner, method);
  }
};

// A component with slots or methods that can be bound by name.
class IBindable {
 public:
  virtual ~IBindable() = default;
  virtual void ListMembers(MemberTable& members) = 0;
};

// Gives the slot its assigner, which binds when the owner is created. Without such a place, or on an owner that is
// created already, it binds at once.
void BindByName(Component& owner, std::string slotName, Component& source, std::string methodName);

// A component chosen for an interface that it implements.
struct InterfaceSelect {
  Ref<SceneObject> target;
  Ref<Component> behaviourWithInterface;
};

}  // namespace fk
