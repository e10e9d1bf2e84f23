/*
 * Animates the icons of an effects row. A setter stores the old width, changes the content and
 * steps the state machine, which starts a pop when the icon has become visible or invisible. The
 * old width has to be taken first, because RealNeededWidth is computed from the content. The room
 * an icon asks for is that width plus a modifier, which SettleWidth runs down to 0 while onRealign
 * is called for each new value, so the row can follow gradually.
 */
#include "fight/presentation/active_effects_icons.h"

#include "engine/scene.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using Icon = ActiveEffects_IconAbstractController;

constexpr float kPopInSeconds = 0.2f;
constexpr float kPopOutSeconds = 0.1f;
constexpr float kResizeSeconds = 0.1f;
constexpr float kNoWidth = 0.0001f;
constexpr Vec3 kPoppedOut{0, 0, 1};
// Each picture of a stack lies in front of the one before.
constexpr float kStackDepthStep = -0.01f;

}  // namespace

void Icon::ListMembers(MemberTable& members) { members.AddField("onRealign", onRealign, &onRealignAssigner); }

void Icon::OnCreate() {
  if (onRealignAssigner) onRealignAssigner->OnCreate();
}

void Icon::Init() {
  using State = StateMachine::State<Icon>;
  using Transition = StateMachine::Transition<Icon>;
  const auto visibleState = State::Build({this, &Icon::PlayPopIn}, {}, {}, {}, "visibleState");
  const auto invisibleState = State::Build({this, &Icon::PlayPopOut}, {}, {}, {}, "invisibleState");
  stateMachine_.emplace(*this, nullptr);
  // Leaving out the target state keeps a pop from restarting in each frame in which its condition
  // holds.
  stateMachine_->AddTransitions(
      {Transition::FromAny().Except({visibleState}).To(visibleState).When([this] { return visible(); }),
       Transition::FromAny().Except({invisibleState}).To(invisibleState).When([this] { return !visible(); })});
  if (tweener) tweener->SetLocalScale(kPoppedOut);
}

void Icon::StepStateMachine() {
  if (stateMachine_) stateMachine_->Update();
}

float Icon::LastNonZeroWidth() const {
  const float width = RealNeededWidth();
  return width < kNoWidth ? previousRealNeededWidth_ : width;
}

void Icon::SetWidthModifier(float modifier) {
  widthModifier_ = modifier;
  onRealign();
}

void Icon::SettleWidth(float from, float seconds) {
  widthTween_.Destroy();
  SetWidthModifier(from);
  widthTween_ = Tween::Of(*this, seconds)
                    .Float([this] { return widthModifier_; }, [this](float value) { SetWidthModifier(value); }, 0);
}

void Icon::PlayPopIn() {
  // This also drops a running pop-out, whose completion would deactivate the icon.
  currentTween_.Destroy();
  if (!tweener) return;
  // Starts the room asked for at 0, from where it grows to the full width.
  SettleWidth(-RealNeededWidth(), kPopInSeconds);
  currentTween_ = Tween::Of(*tweener, kPopInSeconds).Scale(Vec3(1)).WithEase(Ease::BackOut);
}

void Icon::PlayPopOut() {
  currentTween_.Destroy();
  if (!tweener) return;
  // The content's width is already 0 here, so the modifier alone carries the old width and shrinks
  // it to nothing.
  SettleWidth(previousRealNeededWidth_, kPopOutSeconds);
  currentTween_ = Tween::Of(*tweener, kPopOutSeconds).Scale(kPoppedOut).WithEase(Ease::QuadIn);
  currentTween_.OnComplete({this, [this] { object().SetActive(false); }});
}

float ActiveEffects_IconStackController::RealNeededWidth() const {
  return visible() ? ICON_WIDTH + SPACING_WIDTH + static_cast<float>(iconStackCount_ - 1) * ADDITIONAL_INCREASE : 0;
}

bool ActiveEffects_IconStackController::SetIconStackCount(int newCount) {
  if (newCount == iconStackCount_) return false;
  previousRealNeededWidth_ = RealNeededWidth();
  iconStackCount_ = newCount;

  // An emptied stack keeps its pictures while it pops out.
  if (visible()) {
    while (std::ssize(additionalIconObjects_) < newCount - 1) AddIconObject();
    // A count of 3 shows the base picture and two copies. When it falls to 2, the second copy is
    // hidden and kept for later.
    for (int i = 0; i < std::ssize(additionalIconObjects_); ++i) additionalIconObjects_[i]->SetActive(i < newCount - 1);
    object().SetActive(true);
  }
  // From 1 to 3 pictures the width goes from 0.79 to 1.33, so the modifier starts at -0.54 and the
  // row still sees 0.79 at first. A stack that was empty leaves this to the pop-in, and a pop-out
  // started below replaces this tween.
  if (previousRealNeededWidth_ > kNoWidth) SettleWidth(previousRealNeededWidth_ - RealNeededWidth(), kResizeSeconds);
  StepStateMachine();
  return true;
}

void ActiveEffects_IconStackController::AddIconObject() {
  const SceneObject& base = *baseIconObject;
  const auto place = static_cast<float>(additionalIconObjects_.size() + 1);
  SceneObject& copy = Instantiate(baseIconTemplate, base.parent());
  copy.SetLocalPosition(base.localPosition() + Vec3(ADDITIONAL_INCREASE, 0, kStackDepthStep) * place);
  copy.SetLocalScale(base.localScale());
  additionalIconObjects_.emplace_back(copy);
}

bool ActiveEffects_IconWithTextController::visible() const { return !text2D->text().empty(); }

float ActiveEffects_IconWithTextController::RealNeededWidth() const {
  return visible() ? ICON_WIDTH + SPACING_WIDTH + text2D->MeasureStringWidth() : 0;
}

bool ActiveEffects_IconWithTextController::SetIconText(const std::string& newText) {
  if (newText == text2D->text()) return false;
  previousRealNeededWidth_ = RealNeededWidth();
  text2D->SetText(newText);
  // The end of a pop-out deactivates the object, so it has to be switched on again before the
  // pop-in.
  if (visible()) object().SetActive(true);
  StepStateMachine();
  return true;
}

}  // namespace fk
