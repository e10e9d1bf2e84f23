/*
 * Keeps the tree of objects, in which a parent owns its children, and works out which of them are
 * active. An object is active when its own flag is set, it is not held and its parent is active.
 * The result is cached, so a change to any of these has to be followed by RefreshActivity, which
 * updates the subtree's flags and then synchronises the affected components.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/singleton.h"
#include "engine/world.h"

namespace fk {

void SceneObject::SetActive(bool active) {
  activeSelf_ = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  // All flags first, so that every callback sees the whole change.
  std::vector<Component*> affected;
  UpdateActivityFlags(affected);
  for (Component* component : affected) component->Synchronise();
}

void SceneObject::UpdateActivityFlags(std::vector<Component*>& affected) {
  const bool active = activeSelf_ && !held_ && (!parent_ || parent_->activeInHierarchy_);
  // Everything below depends on this result, so an unchanged one ends the walk. A child that is
  // switched off itself is not affected when its parent goes inactive.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (const auto& component : components_) affected.push_back(component.get());
  for (const auto& child : children_) child->UpdateActivityFlags(affected);
}

void SceneObject::Destroy(float delaySeconds) { Singleton<World>().DestroyLater(*this, delaySeconds); }

void SceneObject::KeepAcrossScenes() {
  // parent() gives null for an object directly under a hidden root, so the climb ends at the
  // topmost object and not at the root.
  SceneObject* top = this;
  while (top->parent()) top = top->parent();
  top->SetParent(&Singleton<World>().persistentRoot());
}

SceneObject& SceneObject::AddChild(std::string childName) { return AddChild(std::move(childName), false); }

SceneObject& SceneObject::AddChild(std::string childName, bool held) {
  SceneObject& added = *children_.emplace_back(new SceneObject(std::move(childName)));
  added.parent_ = this;
  added.layer = layer;
  added.held_ = held;
  added.activeInHierarchy_ = activeInHierarchy_ && !held;
  return added;
}

std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> all;
  all.reserve(children_.size());
  for (const auto& child : children_) all.push_back(child.get());
  return all;
}

bool SceneObject::IsUnder(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    if (child->name != path.substr(0, slash)) continue;
    // A child with the right name but without the rest is passed over: of two named Frame,
    // "Frame/Title" finds the second's Title if the first has none.
    SceneObject* found = slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1));
    if (found) return found;
  }
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view descendantName) const {
  for (const auto& child : children_) {
    if (child->name == descendantName) return child.get();
    if (SceneObject* found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

// The hidden root adds nothing, so a topmost object gives "/Menu", the form that FindObject
// matches from the top.
std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name : ""; }

void SceneObject::SetLayerRecursively(int newLayer) {
  Visit(Inactive::Include, [newLayer](SceneObject& object) { object.layer = newLayer; });
}

void SceneObject::Visit(Inactive inactive, const std::function<void(SceneObject&)>& visitor) {
  if (inactive == Inactive::Skip && !activeInHierarchy_) return;
  visitor(*this);
  for (const auto& child : children_) child->Visit(inactive, visitor);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // The component is in the list before Synchronise runs, so its callbacks can already find it
  // with Get.
  components_.emplace_back(std::move(component))->Synchronise();
}

// Needs a parent. The caller becomes the owner, and must refresh pose and activity once the object
// has its new place.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& siblings = parent_->children_;
  const auto place = std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get);
  std::unique_ptr<SceneObject> self = std::move(*place);
  siblings.erase(place);
  parent_ = nullptr;
  return self;
}

}  // namespace fk
