#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/screen_actions_base.h"
#include "engine/event.h"
#include "engine/template.h"
#include "ui/fwd.h"

namespace fk {

class FacebookFriendsDataHolder;
class GUIButton2D_SecondLayer;
class IDialog;
class InventoryPopup;
class Item;
class SignInOptionController;
class Sprite;
class Texture;
struct PlatformUserProfile;
struct UserDataChange;
enum class SignInOptions;
namespace qrvPlugin::Facebook {
struct FBUserInfo;
}

// The account screen, and what the rest of the game needs of the account without it: signing in (sign_in.cpp),
// replacing the store (account_switching.cpp) and the portrait (portrait.cpp).
class ManageAccountInfoScreenActions : public ScreenActionsBase {
 public:
  // Where a sign-in began, for analytics.
  enum class SignInPlace { Initial = 1, Profile, AutoOffer, Auto };
  // Sends a link request to the backend and reports its word, which is empty for success.
  using ProcessUserData = Delegate<void(const UserDataChange&, Delegate<void(const std::string&)>)>;
  using OnSignedIn = Delegate<void(bool)>;

  // Signs in to the service and links its account to the player's. The callback runs once, unless the player chooses
  // to switch to the account that is linked already.
  static void SignIn(SignInOptions whereToSignIn, ProcessUserData processUserData, OnSignedIn onSignInCallback,
                     SignInPlace signInPlace, bool askForGooglePlayEmail, bool showSomethingWentWrongDialog,
                     bool silentLogin);
  static void TryAutoSignInToSocialPlatform();
  static bool IsSignedInWith(SignInOptions option);
  static bool IsSignedInSomewhere();
  // Whether any outside account is linked, through which this one could be restored.
  static bool IsAccountLinked();
  // The phone's games service as an option.
  static SignInOptions PlatformOption();
  static std::string SignInOptionName(SignInOptions option);
  static std::optional<std::string> GetDisplayNameFromFBUserInfo(const qrvPlugin::Facebook::FBUserInfo& profile);
  static IDialog* ShowSomethingWentWrongWithSignInDialog();
  static Event<bool>& onSocialPlatformLogin();
  static Event<>& onSocialPlatformLogout();

  // Each replaces the store and ends on the title screen; run it on the event hub. The first two wipe the device but
  // for five settings, and the second then fetches the account that holds one of the ids.
  static Routine SignOutFromThisAccount();
  static Routine RestoreAccount(SignInOptions whereToSignIn, UserDataChange ids);
  static Routine ReloadAllData();

  // The portrait, cached in a file. Null sets the default one.
  static std::shared_ptr<Texture> userPortraitTex();
  static void SetUserPortraitTex(std::shared_ptr<Texture> texture);
  static void SaveProfilePicture(Texture& texture);
  static std::shared_ptr<Texture> LoadProfilePicture();
  // Fetches the portrait from the service that was just signed in to. The social network's takes precedence.
  static void TakePortraitFrom(SignInOptions service);
  static void StopPortraitDownloads();
  // A failed download gives null.
  static Routine DownloadFBPicture(std::string address, Delegate<void(const std::shared_ptr<Texture>&)> completion);
  // Applies the picture of the games service's player once it comes, unless it is there already. A failure is logged
  // and changes nothing.
  static void DownloadGPGSPicture();
  // The picture wait as that runs it: a failure is logged as a warning, and ends the wait with no picture.
  static Routine ReportingFailures(Routine pictureWait);
  // Waits for the profile's picture for as long as there is a connection; a picture that is there at once is handed
  // over a frame later. Offline it ends at once.
  static Routine DownloadGPGSPicture(std::shared_ptr<PlatformUserProfile> profile,
                                     Delegate<void(const std::shared_ptr<Texture>&)> completion);

  // The screen.
  Ref<Text2D> facebookUserNameText;
  Ref<Text2D> userIDText;
  Ref<FacebookFriendsDataHolder> friendsFrame;
  Ref<SpriteSliced> signInPanel;
  Ref<SceneObject> signInOptionsHolder;
  Template signInOptionTemplate;
  Ref<Text2D> signInInfoText;
  Ref<GUIButton2D> signOutButton;
  Ref<GUIButton2D_SecondLayer> drinkSlotButton;
  Ref<SceneObject> inventoryPopupAnchor;
  Ref<SceneObject> inventoryPopupArrow;
  Ref<SceneObject> drinkSlotInfoIcon;
  Ref<SceneObject> boostExpirationBarVisuals;
  Ref<SpriteCut> boostExpirationBar;
  std::shared_ptr<Sprite> plusIconUp, plusIconDown;
  Event<const std::string&> onNameChanged;

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  void OnSignInClickCallback(SignInOptions whereToSignIn, OnSignedIn onSignInCallback);
  void SignInSocialPlatformClick();
  static void SignOutClick();
  void ChangeNameClick();
  void NameInputCallback(const std::optional<std::string>& text);
  void BoostSlotClick();
  static void BoostInfoClick();

  void OnFrame() override;
  void OnRemove() override;

 private:
  void BuildSignInOptions();
  void ShowAccount();
  void OnSignedInWith(SignInOptions option);
  void ShowBoostInventoryPopup();
  void EnableBoostDrinkVisuals(int drinkId);
  void ResetBoostDrinkVisuals();
  void ShowInBoostSlot(const std::shared_ptr<Sprite>& up, const std::shared_ptr<Sprite>& down);
  static void ShowDrinkInfoDialog(const Item& item);

  Ref<InventoryPopup> boostInventory_;
  std::vector<std::pair<SignInOptions, Ref<SignInOptionController>>> signInOptions_visuals_;
};

}  // namespace fk
