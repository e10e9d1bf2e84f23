#pragma once

#include <optional>
#include <string>

#include "core/state_machine.h"
#include "engine/component.h"
#include "engine/tween.h"
#include "ui/fwd.h"

namespace fk {

// A bubble that pops in and out, and hides when it is tapped. Out of sight, its object is inactive.
class SpeechBubble : public Component {
 public:
  Ref<Text2D> text2D;

  std::string text() const;
  void SetText(std::string text);
  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  const Action& onClick() const { return onClick_; }

  // Pops in again if it is showing. The delay is game time; without one, an earlier timer runs on.
  void ShowSpeech(std::string text, Action onClick = {}, float hideAfterSeconds = 0);
  void HideSpeech() { SetVisible(false); }
  void OnBubbleClick();

  void PlayPopIn();
  void PlayPopOut();

  void OnCreate() override;
  void OnFrame() override { stateMachine_->Update(); }

 private:
  Routine HideAfter(float seconds);

  std::optional<StateMachine::StateMachine<SpeechBubble>> stateMachine_;
  Tween currentTween_;
  Action onClick_;
  bool visible_ = false;
};

}  // namespace fk
