#pragma once

#include "core/screen_actions_base.h"
#include "engine/render/sprite.h"

namespace fk {

// The controller of the account screen.
// TODO: the screen.
class ManageAccountInfoScreenActions : public ScreenActionsBase {
 public:
  static void TryAutoSignInToSocialPlatform() {}
  static std::shared_ptr<Texture> userPortraitTex() { return LoadTexture("Icons/defaultPortrait"); }
};

}  // namespace fk
