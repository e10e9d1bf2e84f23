// Components that move their object with the edges of the view, from where it was when they were created.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

// Marks an object that follows the screen, for the appear tween.
class IKeepAtPositioner {
 public:
  virtual ~IKeepAtPositioner() = default;
};

class ScreenPositioner : public Component {
 public:
  virtual void OnReposition() = 0;

  void OnCreate() override;
  void OnRemove() override;

 protected:
  Vec3 defaultPosition_;
  float defaultScaleY_ = 1;
};

class KeepAtBottomPositioner : public ScreenPositioner, public IKeepAtPositioner {
 public:
  void OnReposition() override;
};

class KeepAtCenterPositioner : public ScreenPositioner, public IKeepAtPositioner {
 public:
  void OnReposition() override;
};

class KeepAtSidePositioner : public ScreenPositioner, public IKeepAtPositioner {
 public:
  // -1 for the left edge and 1 for the right.
  explicit KeepAtSidePositioner(float side) : side_(side) {}
  void OnReposition() override;

 private:
  float side_;
};

// Keeps a background centred and scales its height with the screen's shape, down as well as up.
class BackgroundPositioner : public ScreenPositioner {
 public:
  void OnReposition() override;
};

// Lengthens the object's sprite and collider downwards by the extra height of the screen.
class GrowToBottomPositioner : public ScreenPositioner {
 public:
  void OnReposition() override;

 private:
  std::optional<Vec2> defaultSize_;
};

}  // namespace fk
