// The small panels: a message, a message with a link, the about page and a picture that waits for something.
#pragma once

#include <string>

#include "dialogs/dialog_content_actions_base.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "ui/fwd.h"

namespace fk {

class SpriteRenderer;

// A short "contentLeftText" beside a wrapped "contentRightText", at least "minWidth" wide. Only the right one has
// height. The labels' origins are their top left corners.
class DialogContentMessageActions : public DialogContentActionsBase {
 public:
  static constexpr float ContentLeftToContentRightSpacing_width = 0.25f;

  Ref<Text2D> contentLeftText2D;
  Ref<Text2D> contentRightText2D;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return width_; }
  float GetContentHeight(float maxContentWidth) override;

 private:
  float width_ = 0;
};

// A "messageText", at least "minWidth" wide, and a bubble with "speechBubbleText" that runs "onSpeechBubbleClick".
class DialogContentMessageWithSpeechBubbleActions : public DialogContentActionsBase {
 public:
  Ref<Text2D> messageText2D;
  Ref<Text2D> speechBubbleText2D;
  Ref<SceneObject> speechBubble;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return width_; }
  float GetContentHeight(float maxContentWidth) override;

  void OnSpeechBubbleClick() { onSpeechBubbleClick_(); }

 private:
  float width_ = 0;
  Action onSpeechBubbleClick_;
};

// The ways to the web site, the terms and the support.
class DialogContentAboutActions : public DialogContentActionsBase {
 public:
  static constexpr char kGameTitle[] = "Fendrake";
  static constexpr char kCompany[] = "Quorvane";
  static constexpr Vec2 kSize{14, 4};

  // What the support knows the player by.
  static std::string UserId();
  static std::string TermsAddress();

  float GetContentWidth() override { return kSize.x; }
  float GetContentHeight(float maxContentWidth) override;

  void WwwClick();
  void PolicyClick();
  void EmailClick();
};

// Shows "contentImage", and calls "autoDisappearCheckAction": with false once "autoDisappearCheck" holds, and with
// true when the player leaves the game.
class DialogContentAutoDisappearActions : public DialogContentActionsBase {
 public:
  Ref<SpriteRenderer> contentImagePlace;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return size_.x; }
  float GetContentHeight(float maxContentWidth) override;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Vec2 size_{0, 0};
  Delegate<bool()> autoDisappearCheck_;
  Delegate<void(bool)> autoDisappearCheckAction_;
};

}  // namespace fk
