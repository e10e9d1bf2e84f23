/*
 * Shows and hides a speech bubble with a short pop. SetVisible records what is wanted, and the
 * state machine, updated on each frame, notices the change and plays the matching tween. Once the
 * pop-out has ended, the object is made inactive.
 */
#include "dialogs/speech_bubble.h"

#include "engine/scene_object.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using State = StateMachine::State<SpeechBubble>;
using Transition = StateMachine::Transition<SpeechBubble>;

constexpr Vec3 kGone{0, 0, 1};
constexpr float kPopInSeconds = 0.2f;
constexpr float kPopOutSeconds = 0.1f;

}  // namespace

void SpeechBubble::OnCreate() {
  const auto shown = State::Build({this, &SpeechBubble::PlayPopIn}, {}, {}, {}, "visibleState");
  const auto hidden = State::Build({this, &SpeechBubble::PlayPopOut}, {}, {}, {}, "invisibleState");
  stateMachine_.emplace(*this, nullptr);
  // Leaving out the target state keeps the pop from starting again on each update while the
  // condition holds.
  stateMachine_->AddTransition(Transition::FromAny().Except({shown}).To(shown).When([this] { return visible_; }));
  stateMachine_->AddTransition(Transition::FromAny().Except({hidden}).To(hidden).When([this] { return !visible_; }));
}

std::string SpeechBubble::text() const { return text2D->text(); }
void SpeechBubble::SetText(std::string text) { text2D->SetText(std::move(text)); }

void SpeechBubble::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Showing wakes the object at once; hiding leaves it active until the pop-out has played.
  if (visible) object().SetActive(true);
}

void SpeechBubble::ShowSpeech(std::string text, Action onClick, float hideAfterSeconds) {
  // The state machine sees no change when the bubble is already showing, so the pop is replayed by
  // hand.
  if (visible_) {
    object().SetLocalScale(kGone);
    PlayPopIn();
  }
  SetVisible(true);
  SetText(std::move(text));
  onClick_ = std::move(onClick);
  if (hideAfterSeconds <= 0) return;
  // An earlier timer would otherwise hide the new speech too soon.
  StopAllRoutines();
  if (object().activeInHierarchy()) StartRoutine(HideAfter(hideAfterSeconds));
}

Routine SpeechBubble::HideAfter(float seconds) {
  co_await Seconds(seconds);
  SetVisible(false);
}

void SpeechBubble::OnBubbleClick() {
  // Hides first, so that a callback that shows a new speech has the last word.
  SetVisible(false);
  onClick_();
}

void SpeechBubble::PlayPopIn() {
  // Ends the running tween, so that two do not pull at the same scale.
  currentTween_.Destroy();
  currentTween_ = Tween::Of(*this, kPopInSeconds).Scale(Vec3(1)).WithEase(Ease::BackOut);
}

void SpeechBubble::PlayPopOut() {
  currentTween_.Destroy();
  currentTween_ =
      Tween::Of(*this, kPopOutSeconds).Scale(kGone).WithEase(Ease::QuadIn).OnComplete({this, [this] {
                                                                                         // The bubble may have been shown again while it was
                                                                                         // popping out, and must then stay active.
                                                                                         if (!visible_)
                                                                                           object().SetActive(false);
                                                                                       }});
}

}  // namespace fk
