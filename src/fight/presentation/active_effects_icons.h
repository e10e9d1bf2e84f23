#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/state_machine.h"
#include "engine/component.h"
#include "engine/template.h"
#include "engine/tween.h"
#include "ui/action_assigner.h"
#include "ui/fwd.h"

namespace fk {

// An icon of a row of running effects. It pops in when it has something to show and out when it has not, and the room
// that it asks of its row follows smoothly.
class ActiveEffects_IconAbstractController : public Component, public IBindable {
 public:
  static constexpr float ICON_WIDTH = 0.54f;
  static constexpr float SPACING_WIDTH = 0.25f;

  // The part that is scaled. Without it the icon does not pop.
  Ref<SceneObject> tweener;
  // Called whenever the width modifier is set.
  Action onRealign;
  std::optional<ActionAssigner> onRealignAssigner;

  virtual bool visible() const = 0;
  // The room that the content needs; the same, or what it needed before it went; and the room that it takes just now.
  virtual float RealNeededWidth() const = 0;
  virtual float LastNonZeroWidth() const;
  float NeededWidth() const { return RealNeededWidth() + widthModifier_; }
  void SetWidthModifier(float modifier);

  void Init();
  void PlayPopIn();
  void PlayPopOut();

  void ListMembers(MemberTable& members) override;
  void OnCreate() override;
  void OnFrame() override { StepStateMachine(); }

 protected:
  void StepStateMachine();
  // Jumps to that modifier, and goes from there to 0.
  void SettleWidth(float from, float seconds);

  float previousRealNeededWidth_ = 0;

 private:
  std::optional<StateMachine::StateMachine<ActiveEffects_IconAbstractController>> stateMachine_;
  float widthModifier_ = 0;
  Tween currentTween_;
  Tween widthTween_;
};

// Shows a count as that many overlapping pictures.
class ActiveEffects_IconStackController : public ActiveEffects_IconAbstractController {
 public:
  static constexpr float ADDITIONAL_INCREASE = 0.27f;

  // The first picture, and what it was made from: each further picture is a copy of it, made from the same recipe
  // beside it.
  Ref<SceneObject> baseIconObject;
  Template baseIconTemplate;

  // True when it changed.
  bool SetIconStackCount(int newCount);

  bool visible() const override { return iconStackCount_ > 0; }
  float RealNeededWidth() const override;

 private:
  void AddIconObject();

  std::vector<Ref<SceneObject>> additionalIconObjects_;
  int iconStackCount_ = 0;
};

// Shows a picture with a number beside it.
class ActiveEffects_IconWithTextController : public ActiveEffects_IconAbstractController {
 public:
  Ref<Text2D> text2D;

  // True when it changed. The empty text hides the icon.
  bool SetIconText(const std::string& newText);

  bool visible() const override;
  float RealNeededWidth() const override;
};

}  // namespace fk
