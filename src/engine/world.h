#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_object.h"

namespace fk {

// Owns every scene object and calls their components. Only the engine uses it; the game goes through scene.h.
class World {
 public:
  World();

  // Hidden parents of the topmost objects: those of the loaded scene, and those that survive a load.
  SceneObject& sceneRoot() const { return *sceneRoot_; }
  SceneObject& persistentRoot() const { return *persistentRoot_; }

  // Making and ending objects.
  static SceneObject& Build(SceneObject& parent, std::string name, const Builder& build);
  void ReplaceScene(const Builder& build);
  void DestroyLater(SceneObject& object, float delaySeconds);
  void RemoveLater(Component& component);
  void DestroyWhatIsDue();
  void DestroyEverything();

  // The frame.
  void SetScheduled(Component& component, bool scheduled);
  void RunFrame();
  void RunAnimate();
  void RunLateFrame();
  // Call the created components of every active object, or of the given one.
  void Broadcast(const std::function<void(Component&)>& call);
  static void Send(SceneObject& object, const std::function<void(Component&)>& call);

 private:
  struct Doomed {
    Ref<SceneObject> object;
    double gameSeconds;
  };

  void RunPhase(Component::Phase phase, void (Component::*callback)());
  void RunFirstFrames();
  void Compact(Component::Phase phase);
  static void DestroyNow(const std::vector<Ref<SceneObject>>& objects);
  static void Retire(Component& component);
  static void DestroyChildrenOf(SceneObject& root);

  std::unique_ptr<SceneObject> sceneRoot_;
  std::unique_ptr<SceneObject> persistentRoot_;
  // A component that is hidden leaves a null, so that a list can change while it is being walked.
  std::array<std::vector<Component*>, Component::kPhaseCount> phases_;
  std::vector<Doomed> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace fk
