#pragma once

#include "core/screen_actions_base.h"
#include "engine/delegate.h"
#include "engine/render/sprite.h"

namespace fk {

struct UserDataChange;
enum class SignInOptions;

// The controller of the account screen.
// TODO: the screen.
class ManageAccountInfoScreenActions : public ScreenActionsBase {
 public:
  enum class SignInPlace { Initial = 1, Profile, AutoOffer, Auto };
  // Sends a link request to the backend and reports its word, which is empty for success.
  using ProcessUserData = Delegate<void(const UserDataChange&, Delegate<void(const std::string&)>)>;

  static void SignIn(SignInOptions /*whereToSignIn*/, ProcessUserData /*processUserData*/,
                     Delegate<void(bool)> onResult, SignInPlace /*place*/, bool /*askForEmail*/,
                     bool /*showErrorDialog*/, bool /*silent*/) {
    onResult(false);
  }
  static Routine ReloadAllData() { return {}; }
  static std::string SignInOptionName(SignInOptions /*option*/) { return "!Unknown"; }
  static bool IsSignedInWith(SignInOptions /*option*/) { return false; }
  static void TryAutoSignInToSocialPlatform() {}
  static std::shared_ptr<Texture> userPortraitTex() { return LoadTexture("Icons/defaultPortrait"); }
};

}  // namespace fk
