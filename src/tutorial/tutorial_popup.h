#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "dialogs/dialog.h"
#include "engine/tween.h"
#include "tutorial/hint_placement.h"
#include "tutorial/tutorial_hint.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class BoxCollider;
class MeshRenderer;
class SpriteRenderer;

// One hint of the tutorial. It dims the screen and blocks every touch except in a window over its target, points there,
// and explains. The first tap ends it, and whatever it changed on other objects is then put back. The window follows
// its target, and the popup closes by itself when the target is gone, so it can never lock the player out.
class TutorialPopup : public Component, public IDialog {
 public:
  struct Area {
    // Without one, the offset is a place in the world.
    std::optional<Ref<SceneObject>> center{};
    Vec3 offset{};
    Vec3 size{};
  };

  // Holds four boxes that take touches.
  Ref<SceneObject> isoltaionColliders;
  // The dimming plane, and the frame of its window.
  Ref<SceneObject> meshObject;
  Ref<MeshRenderer> planeMesh;
  Ref<SpriteRenderer> buttonWindowBone;
  // What ends the hint for an area. The first has a collider of unit size.
  Ref<SceneObject> clickCatcher;
  Ref<SceneObject> nextButton;
  // The parent of both pointers, which point down at its origin.
  Ref<SceneObject> pointerTransform;
  Ref<SceneObject> hand;
  Ref<SceneObject> arrow;
  // Its origin is the top left corner of the text's card.
  Ref<SceneObject> textObject;
  Ref<SpriteRenderer> textCard;
  Ref<Text2D> text;
  Vec2 textCardSize;

  // Each button needs a collider of its own. Any one ends the hint, and then does its usual work.
  void IsolateButtons(std::vector<Ref<TouchableSceneObject>> buttons, TutorialHint hint);
  // A tap does not reach what lies under the area. For the power bar nothing is blocked, and the bar takes the tap.
  void IsolateArea(Area area, TutorialHint hint, bool powerBar);
  void OnTutorialButtonClick(ITouchable* sender, TouchAndMouse touch);
  // Lays everything out around where the target is now.
  void OnReposition();
  // What the hint's placement goes by, measured now: none when the target is gone.
  std::optional<HintPlacement::Layout> MeasureLayout() const;
  // Where it was laid out last.
  const HintPlacement::Result& placement() const { return placement_; }

  static Vec3 AxisVector(PointerAxis pointerAxis);

  Role role() const override { return Role::TutorialPopup; }
  void SetDialogParams(const Parameters&) override {}
  void OnLateFrame() override;
  void OnRemove() override;

 private:
  static Routine WaitAndDoAction(float waitTime, Action action);
  void Appear();
  void ShapeCard(Vec2 size);
  void LeaveRoomForNextButton();
  void TakeOverButtons();
  void GiveBackButtons();
  // None when the target is gone.
  std::optional<Bounds> TargetBox() const;

  void TransformColliders(Vec3 windowCenter, Vec3 windowExtents);
  void TransformBlockerWindow(Vec3 center, Vec3 scale);
  void TransformPointer(Vec2 tip, bool pointerTypeArrow, PointerAxis pointerAxis);
  void SetUpText(const std::string& infoText, Vec2 cardCenter);
  SceneObject& ShownPointer() const;

  TutorialHint hint_;
  std::vector<Ref<TouchableSceneObject>> buttons_;
  std::optional<Area> area_;
  bool powerBar_ = false;
  bool showing_ = false;
  // What the layout was made for.
  Rect laidOutFor_;
  Vec2 laidOutScreen_;
  HintPlacement::Layout laidOutLayout_;
  HintPlacement::Result placement_;
  std::vector<Ref<BoxCollider>> disabledColliders_;
  std::vector<std::pair<Ref<TouchableSceneObject>, TouchHandler>> originalOnClicks_;
};

// Bobs a pointer to and fro while it is shown, also while game time is stopped.
class TutorialArrowTween : public Component {
 public:
  Vec3 localPositionChange;
  Vec3 localScaleChange;
  float timeScale = 1;

  void EnableTween();

  void OnShow() override { EnableTween(); }
  void OnHide() override;

 private:
  Vec3 initialPosition_;
  Vec3 initialScale_{1, 1, 1};
  Tween tween_;
};

}  // namespace fk
