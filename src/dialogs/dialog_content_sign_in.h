#pragma once

#include <string_view>

#include "dialogs/dialog_content_actions_base.h"
#include "engine/delegate.h"
#include "engine/template.h"
#include "ui/fwd.h"

namespace fk {

class SpriteRenderer;
enum class SignInOptions;

// The tile of one sign-in service: its button, or a note that the player is signed in. The account screen has them too.
// Its origin is its top left corner.
class SignInOptionController : public Component {
 public:
  using OnSignIn = Delegate<void(SignInOptions, Delegate<void(bool)>)>;

  static constexpr float width = 3.4f;
  static constexpr float height = 3;

  Ref<SpriteRenderer> signInOptionIcon;
  Ref<Text2D> signInOptionText;
  Ref<Text2D> alreadySignedInText;
  Ref<GUIButton2D_SecondLayer_Text> signInButton;

  // Without a sorting layer, the tile keeps its own.
  void SetSignInOption(SignInOptions signInOption, OnSignIn onSignIn, std::string_view sortingLayerName = {});
  void UpdateSignInStatus(bool signInResult);
  void SignInClick();

 private:
  SignInOptions signInOption_{};
  OnSignIn onSignIn_;
};

// A tile for each of the "availableSignInOptions", which calls "onSignIn".
class DialogContentSignIn : public DialogContentActionsBase {
 public:
  static constexpr float signInOptionOuterSideMargin = 0.4f;
  static constexpr float signInOptionSpaceInBetween = 0.9f;

  Template signInOptionTemplate;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return contentWidth_; }
  float GetContentHeight(float maxContentWidth) override;

 private:
  float contentWidth_ = 0;
};

}  // namespace fk
