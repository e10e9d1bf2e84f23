/*
 * Binds a handler slot of one component to a method of another, looking both up by name in tables
 * that the components fill on request. BindByName builds the binding and leaves it with the owner
 * or runs it at once. Running it goes from OnCreate to AssignDelegate, where a failed lookup ends
 * in a log line.
 */
#include "ui/action_assigner.h"

#include <boost/core/demangle.hpp>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

// A component that is not IBindable gives an empty table, so a lookup in it fails as an unknown
// name does.
MemberTable MembersOf(Component& component) {
  MemberTable members;
  if (auto* bindable = dynamic_cast<IBindable*>(&component)) bindable->ListMembers(members);
  return members;
}

// "/Screen/Start>GUIButton2D.onClick"
std::string Describe(const Component& component, const std::string& member) {
  const std::string type = boost::core::demangle(typeid(component).name());
  return component.object().Path() + ">" + type.substr(type.rfind(':') + 1) + "." + member;
}

}  // namespace

bool ActionAssigner::IsComplete() const {
  return target && assignToComponent && assignWhatComponent && !assignToFieldName.empty() &&
         !assignWhatMethodName.empty();
}

// The flag is set only once the settings are complete, so an incomplete binding can be run again
// later. A binding that failed is not tried again.
void ActionAssigner::OnCreate() {
  if (alreadyAssigned_ || !IsComplete()) return;
  alreadyAssigned_ = true;
  AssignDelegate();
}

void ActionAssigner::AssignDelegate() const {
  const MemberTable owner = MembersOf(*assignToComponent);
  const MemberTable source = MembersOf(*assignWhatComponent);
  const auto slot = owner.slots.find(assignToFieldName);
  const auto method = source.methods.find(assignWhatMethodName);
  const std::string slotName = Describe(*assignToComponent, assignToFieldName);
  const std::string methodName = Describe(*assignWhatComponent, assignWhatMethodName);

  // A name that is a method of the owner passes this test, to get the more exact message in the
  // third branch.
  if (slot == owner.slots.end() && !owner.methods.contains(assignToFieldName)) {
    LogInfo("Delegates assigner. Property/field not found: {}", slotName);
  } else if (method == source.methods.end()) {
    LogInfo("Delegates assigner. Method not found: {}(...);   Assigning to: {}", methodName, slotName);
  } else if (slot == owner.slots.end()) {
    LogInfo("Delegates assigner. Property/field not found (member is not proeprty or field): {}", slotName);
  } else if (!slot->second.assign(method->second)) {
    // A slot for void(bool) takes a void(bool) or a void() method, and refuses void(int).
    LogInfo("Delegates assigner. Creating delegate failed: {}(...)", methodName);
  }
}

void BindByName(Component& owner, std::string slotName, Component& source, std::string methodName) {
  // An unknown slot name gets an empty entry here with a null assigner, so the binding runs at
  // once and logs the name.
  std::optional<ActionAssigner>* const place = MembersOf(owner).slots[slotName].assigner;
  ActionAssigner assigner;
  assigner.target = source.object();
  assigner.assignToComponent = owner;
  assigner.assignToFieldName = std::move(slotName);
  assigner.assignWhatComponent = source;
  assigner.assignWhatMethodName = std::move(methodName);
  // This must precede the copy below: the stored binding then counts as done and does not bind a
  // second time.
  if (!place || owner.isCreated()) assigner.OnCreate();
  if (place) *place = assigner;
}

}  // namespace fk
