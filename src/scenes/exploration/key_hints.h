#pragma once

#include <string>

#include "engine/component.h"
#include "engine/delegate.h"
#include "scenes/widget.h"

namespace fk {

// Shows a child for as long as a condition holds.
class ShownWhile : public Component {
 public:
  ShownWhile(SceneObject& child, Delegate<bool()> condition) : child_(child), condition_(std::move(condition)) {}

  void OnShow() override { OnFrame(); }
  void OnFrame() override { child_->SetActive(condition_()); }

 private:
  Ref<SceneObject> child_;
  Delegate<bool()> condition_;
};

// A key of the keyboard, with its name on it, for the hints that teach the simulated phone's keys.
void BuildKeyCap(SceneObject& parent, const std::string& key, Vec2 position, float width);

}  // namespace fk
