#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/template.h"

namespace fk {

// Whether a search also looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };
// What stays the same when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

// A named node of the scene with a pose, children and components. Its parent owns it, so a reference is good for the
// current frame and anything longer is a Ref. Objects come from AddChild, NewObject and Instantiate (scene.h).
class SceneObject final : public Object {
 public:
  std::string name;
  std::string tag;
  // 0 to 31; see LayerNamed. A new child starts on its parent's layer.
  int layer = 0;

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Activity. The callbacks of everything below run before SetActive returns.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Lifetime. Destruction takes effect at the end of the frame; a delay counts game time.
  void Destroy(float delaySeconds = 0);
  bool isDestroyed() const { return destroyRequested_; }
  // Applies to the topmost object above this one, with everything under it.
  void KeepAcrossScenes();

  // Hierarchy. The lists are snapshots, so the hierarchy may change while they are walked.
  SceneObject* parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
  void SetParent(SceneObject* parent, Keep keep = Keep::WorldPose);
  SceneObject& AddChild(std::string childName);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject& child(int index) const { return *children_.at(index); }
  std::vector<SceneObject*> children() const;
  // True for the object itself too.
  bool IsUnder(const SceneObject& ancestor) const;
  // By a path of names such as "Frame/Title", or by name at any depth. Both see inactive objects.
  SceneObject* FindChild(std::string_view path) const;
  SceneObject* FindDescendant(std::string_view descendantName) const;
  std::string Path() const;
  void SetLayerRecursively(int newLayer);
  // This object, then each child with all that is under it. The visitor must not change the hierarchy.
  void Visit(Inactive inactive, const std::function<void(SceneObject&)>& visitor);

  // Components. On an active object OnCreate runs inside Add. T may be an interface in every search, and searches up
  // and down begin with this object.
  template <std::derived_from<Component> T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  T& GetOrAdd();
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  T* GetInParents() const;
  template <class T>
  T* GetInChildren(Inactive inactive = Inactive::Include);
  template <class T>
  std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Include);

  // Pose relative to the parent. A scale may be zero or negative on any axis.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalX(float x) { SetLocalPosition({x, localPosition_.y, localPosition_.z}); }
  void SetLocalY(float y) { SetLocalPosition({localPosition_.x, y, localPosition_.z}); }
  void SetLocalZ(float z) { SetLocalPosition({localPosition_.x, localPosition_.y, z}); }
  void SetLocalRotation(Quat rotation);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

  // Pose in the world. Always current, also on inactive objects.
  Vec3 position() const { return Vec3(worldMatrix()[3]); }
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  Vec3 worldScale() const;
  const Mat4& worldMatrix() const;
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetUp(Vec3 direction) { SetRotation(FromToRotation(kUp, direction)); }
  void LookAt(Vec3 target, Vec3 worldUp = kUp) { SetRotation(LookRotation(target - position(), worldUp)); }
  void Rotate(Vec3 degreesAboutOwnAxes) { SetLocalRotation(localRotation_ * Euler(degreesAboutOwnAxes)); }
  // Grows whenever the world pose may have changed, for caches of what follows from it.
  std::uint32_t poseVersion() const;

  // Between this object's space and the world. An axis with scale zero maps back to 0.
  Vec3 TransformPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(rotation()) * world; }

 private:
  friend class World;

  explicit SceneObject(std::string objectName) : name(std::move(objectName)) {}

  SceneObject& AddChild(std::string childName, bool held);
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> Detach();
  void RefreshActivity();
  void UpdateActivityFlags(std::vector<Component*>& affected);
  // Descendants notice by themselves when they are asked, so moving an object costs the same however much it holds.
  void InvalidatePose() { poseIsStale_ = true; }

  // The topmost objects hang under a hidden root, which has no parent.
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 worldMatrix_;
  mutable Quat worldRotation_;
  mutable std::uint32_t poseVersion_ = 0;
  mutable std::uint32_t parentPoseVersion_ = 0;
  mutable bool poseIsStale_ = true;

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // Inactive whatever activeSelf says: while it is being built, and while it is being destroyed.
  bool held_ = false;
  bool destroyRequested_ = false;
};

template <std::derived_from<Component> T, class... Args>
T& SceneObject::Add(Args&&... args) {
  using Inherited = void (Component::*)();
  T* const added = new T(std::forward<Args>(args)...);
  std::unique_ptr<Component> component(added);
  component->wantsPhase_ = {!requires {requires std::same_as<decltype(&T::OnFirstFrame), Inherited>;
}
, !requires { requires std::same_as<decltype(&T::OnFrame), Inherited>; }, !requires {
  requires std::same_as<decltype(&T::OnAnimate), Inherited>;
}, !requires { requires std::same_as<decltype(&T::OnLateFrame), Inherited>; }
};  // namespace fk
Attach(std::move(component));
return *added;
}

template <class T>
T* SceneObject::Get() const {
  for (const auto& component : components_) {
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
T& SceneObject::GetOrAdd() {
  T* const found = Get<T>();
  return found ? *found : Add<T>();
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<T*> all;
  for (const auto& component : components_) {
    if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
  }
  return all;
}

template <class T>
T* SceneObject::GetInParents() const {
  for (const SceneObject* object = this; object; object = object->parent_) {
    if (T* found = object->Get<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetInChildren(Inactive inactive) {
  if (inactive == Inactive::Skip && !activeInHierarchy_) return nullptr;
  if (T* found = Get<T>()) return found;
  for (const auto& child : children_) {
    if (T* found = child->GetInChildren<T>(inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(Inactive inactive) {
  std::vector<T*> all;
  Visit(inactive, [&all](SceneObject& object) {
    for (T* found : object.GetAll<T>()) all.push_back(found);
  });
  return all;
}

}  // namespace fk
