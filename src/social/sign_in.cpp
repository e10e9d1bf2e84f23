// Signing in to an outside service, and linking its account to the player's.
#include <algorithm>

#include <fmt/format.h>

#include "backend/action_steps.h"
#include "backend/backend_calls.h"
#include "core/manager_component.h"
#include "platform/analytics.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "social/facebook_manager.h"
#include "social/manage_account_info_screen_actions.h"
#include "social/social_platform_leaderboards.h"
#include "social/social_platform_manager.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using Account = ManageAccountInfoScreenActions;
using AutoSignIn = AllPersistentInfo::SocialPlatformsAutoSignInStatus;
using qrvPlugin::Facebook::FBUserInfo;

// Absent and empty text count as the same thing. Backend fields and profile names pass through
// here, so an empty string is not taken for a value.
bool IsGiven(const std::optional<std::string>& text) { return text && !text->empty(); }
std::optional<std::string> IfGiven(const std::optional<std::string>& text) {
  return IsGiven(text) ? text : std::nullopt;
}

struct SignInEvents {
  Event<bool> login;
  Event<> logout;
};

// One sign-in, kept alive by its callbacks.
class SignInAttempt : public std::enable_shared_from_this<SignInAttempt> {
 public:
  // SignIn fills these in before it calls Start, which reads them straight away.
  SignInOptions whereToSignIn;
  Account::ProcessUserData processUserData;
  Account::OnSignedIn onSignInCallback;
  Account::SignInPlace signInPlace;
  bool showSomethingWentWrongDialog;

  // The attempt runs in stages: login at the service, reading its account id, the link request,
  // then the backend's reply. A games service other than this device's own fails before anything
  // is recorded.
  void Start(bool askForGooglePlayEmail, bool silentLogin) {
    if (!IsFacebook() && whereToSignIn != Account::PlatformOption()) return Fail();
    // Already signed in counts as success, with no new link request and no portrait fetch.
    if (Account::IsSignedInWith(whereToSignIn)) return onSignInCallback(true);
    if (signInPlace != Account::SignInPlace::Auto) Record("Init");

    // The shared pointer in the capture keeps the attempt alive. SignIn drops its own once Start
    // returns, and a login that is answered later would otherwise reach a destroyed object.
    const auto afterLogin = [self = shared_from_this(), askForGooglePlayEmail](bool loggedIn) {
      if (!loggedIn) return self->Fail();
      self->IsFacebook() ? self->LinkFacebook() : self->LinkGamesService(askForGooglePlayEmail);
    };
    IsFacebook() ? FacebookManager::instance().Login(afterLogin, silentLogin)
                 : SocialPlatformManager::Login(afterLogin);
  }

 private:
  bool IsFacebook() const { return whereToSignIn == SignInOptions::Facebook; }

  // The enum values serve as indexes, so both tables must keep the order of their enums; the empty
  // first entry is there because SignInPlace starts at 1. Profile is 2, for example, and gives
  // "Social:SignIn:Profile:" followed by the service and the event. A value beyond a table makes
  // at() throw.
  void Record(std::string_view what) const {
    static constexpr std::array kPlaces = {"", "Initial", "Profile", "AutoOffer", "Auto"};
    static constexpr std::array kOptions = {"", "Facebook", "GooglePlay", "GameCenter"};
    Analytics::DesignEvent(fmt::format("Social:SignIn:{}:{}:{}", kPlaces.at(static_cast<int>(signInPlace)),
                                       kOptions.at(static_cast<int>(whereToSignIn)), what));
  }

  // For attempts that end before the backend is asked. The dialog appears if the caller wanted
  // one, and the callback runs in either case.
  void Fail() const {
    if (showSomethingWentWrongDialog) Account::ShowSomethingWentWrongWithSignInDialog();
    onSignInCallback(false);
  }

  // Undoes a login that the backend did not link, so that the device does not stay logged in to an
  // account that is not the player's. The stored Facebook profile goes too, since TakePortraitFrom
  // would still use its picture.
  void SignOutAndFail() const {
    if (IsFacebook()) {
      AllPersistentInfo::instance().facebookUserInfo = nullptr;
      FacebookManager::instance().Logout();
    } else {
      SocialPlatformManager::Logout();
    }
    onSignInCallback(false);
  }

  void LinkFacebook() {
    FacebookManager::instance().GetUserInfo([self = shared_from_this()](const std::shared_ptr<FBUserInfo>& profile) {
      // A null profile is stored as well, which clears an older one. The login itself had
      // succeeded by then, hence the logout below.
      if (self->store_) self->store_->facebookUserInfo = profile;
      if (!profile) {
        FacebookManager::instance().Logout();
        return self->Fail();
      }
      // Kept in the attempt as well as sent, because a later restore looks up the account by this
      // id.
      self->ids_.facebookId = profile->id;
      self->Link(Account::GetDisplayNameFromFBUserInfo(*profile), profile->email);
    });
  }

  void LinkGamesService(bool askForEmail) {
    const auto player = SocialPlatformManager::localUser();
    (whereToSignIn == SignInOptions::GooglePlay ? ids_.googlePlayId : ids_.gameCenterId) = player->id;
    if (!askForEmail || whereToSignIn != SignInOptions::GooglePlay) return Link(player->userName, std::nullopt);
    SocialPlatformManager::GetPlayerEmail([self = shared_from_this(), player](bool known, const std::string& email) {
      // An unknown email becomes an empty string, which Link drops, so the linking goes on without
      // it.
      self->Link(player->userName, known ? email : "");
    });
  }

  void Link(const std::optional<std::string>& name, const std::optional<std::string>& email) {
    // The account that this was meant for has been left meanwhile.
    if (!store_) return onSignInCallback(false);
    // A copy, so that the email, name and timestamp added below stay out of ids_, which is handed
    // to RestoreAccount.
    UserDataChange request = ids_;
    request.email = IfGiven(email);
    // The service's name is a suggestion for players who have not set one themselves. If nothing
    // is left of it after NameFromEntry, no name is sent.
    if (!store_->userInfo->displayNameWasSet() && name)
      request.displayName = IfGiven(OwnedMonster::NameFromEntry(*name));
    request.tosTimestamp = AllPersistentInfo::tempTosTimestamp();
    processUserData(request, [self = shared_from_this()](const std::string& reply) { self->OnReply(reply); });
  }

  // Replies are matched by their exact text. Anything unrecognised signs out and reports failure
  // without a dialog.
  void OnReply(const std::string& reply) {
    if (reply.empty()) {
      if (signInPlace != Account::SignInPlace::Auto) Record("SignedIn_New");
      Account::TakePortraitFrom(whereToSignIn);
      // From now on TryAutoSignInToSocialPlatform signs in without waiting for a good moment to
      // offer it.
      if (!IsFacebook()) AllPersistentInfo::instance().socialPlatformsAutoSignInStatus = AutoSignIn::AlwaysTry;
      return onSignInCallback(true);
    }
    // The two replies differ by one word. With "to", the outside account belongs to another
    // player's account, which can be restored instead; without it, this player already has a
    // different account of that service linked, and there is nothing to switch to.
    if (reply == "already assigned to another") return OfferRestore();
    if (reply == "already assigned another") {
      Record("SignedIn_Wrong");
      DialogsManager::instance().ShowDialog(LinkingIssue("error", "EXTERNAL_ACCOUNT_ANOTHER_IS_ALREADY_LINKED"));
    }
    SignOutAndFail();
  }

  DialogsManager::Message LinkingIssue(std::string_view icon, std::string_view subheaderId) const {
    const std::string service = Account::SignInOptionName(whereToSignIn);
    return ActionSteps::Notice(icon, Translate("EXTERNAL_ACCOUNT_LINKING_ISSUE", service),
                               Translate(subheaderId, service));
  }

  void OfferRestore() {
    DialogsManager::Message offer = LinkingIssue("warning", "EXTERNAL_ACCOUNT_IS_ALREADY_LINKED_TO_ANOTHER");
    offer.contentRightText =
        Translate("DO_YOU_WANT_TO_SIGN_OUT_AND_RESTORE_ANOTHER", Account::SignInOptionName(whereToSignIn));
    // With no outside account linked, the present account could not be restored after the switch,
    // so the player is warned of the loss.
    if (!Account::IsAccountLinked())
      offer.contentRightText += "\n\n" + Translate("SIGN_OUT_WARNING_ACCOUNT_WILL_BE_LOST");
    offer.cancelButtonText = Translate("NO");
    offer.actionButtonText = Translate("YES_RESTORE");
    offer.isImportant = true;
    // Declining ends the attempt like a failure: logged out of the service, callback run with
    // false.
    offer.onCancel = [self = shared_from_this()] {
      self->Record("SignedIn_NotRestore");
      self->SignOutAndFail();
      return true;
    };
    // The sign-in callback is not run on this path, because the store it was meant for is about to
    // be replaced.
    offer.onAction = [self = shared_from_this()] {
      self->Record("SignedIn_Restore");
      ManagerComponent::instance().StartRoutine(Account::RestoreAccount(self->whereToSignIn, self->ids_));
      return true;
    };
    DialogsManager::instance().ShowDialog(offer);
  }

  // Taken when the attempt is created and tested again when answers arrive, so that a late answer
  // is not linked to whichever account has replaced this one.
  const Ref<AllPersistentInfo> store_ = AllPersistentInfo::instance();
  // Only the id of the service.
  UserDataChange ids_;
};

}  // namespace

void Account::SignIn(SignInOptions whereToSignIn, ProcessUserData processUserData, OnSignedIn onSignInCallback,
                     SignInPlace signInPlace, bool askForGooglePlayEmail, bool showSomethingWentWrongDialog,
                     bool silentLogin) {
  // Start calls shared_from_this, which throws unless a shared pointer already owns the object.
  const auto attempt = std::make_shared<SignInAttempt>();
  attempt->whereToSignIn = whereToSignIn;
  attempt->processUserData = std::move(processUserData);
  attempt->onSignInCallback = std::move(onSignInCallback);
  attempt->signInPlace = signInPlace;
  attempt->showSomethingWentWrongDialog = showSomethingWentWrongDialog;
  attempt->Start(askForGooglePlayEmail, silentLogin);
}

void Account::TryAutoSignInToSocialPlatform() {
  constexpr int kLaunchesBeforeTheOffer = 2;
  AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  if (!store || SocialPlatformManager::Platform() == SocialPlatform::None) return;
  const UserInfo& user = *store->userInfo;
  // A login whose id matches the linked one needs nothing more. Any other is logged out, and the
  // status set to TryOnce makes a later call offer the sign-in instead.
  if (SocialPlatformManager::IsLoggedIn()) {
    if (SocialPlatformManager::localUser()->id ==
        (PlatformOption() == SignInOptions::GooglePlay ? user.googlePlayId : user.gameCenterId))
      return;
    SocialPlatformManager::Logout();
    store->socialPlatformsAutoSignInStatus = AutoSignIn::TryOnce;
    return;
  }

  const bool isOffer = store->socialPlatformsAutoSignInStatus == AutoSignIn::TryOnce;
  // A launch count of 2 is still too early and 3 is enough, provided no tutorial is running and
  // the one for Fight2 is finished.
  const bool isGoodMoment = store->launchCount > kLaunchesBeforeTheOffer && !TutorialManager::instance().active() &&
                            user.HasFinishedTutorial(TutorialStates::Fight2);
  // TryOnce has to wait for the good moment, AlwaysTry goes ahead at any time, and every other
  // status stops here.
  if (isOffer ? !isGoodMoment : store->socialPlatformsAutoSignInStatus != AutoSignIn::AlwaysTry) return;
  const auto afterOffer = [store](bool signedIn) {
    if (signedIn) return SocialPlatformLeaderboards::SendAllScores(true, true);
    // An offer that failed or was declined is not repeated. After a success OnReply has already
    // set AlwaysTry.
    store->socialPlatformsAutoSignInStatus = AutoSignIn::DontTry;
  };
  // Without an offer there is no callback, so a failed attempt leaves AlwaysTry in place and a
  // later call tries again. The email is requested just for the offer.
  SignIn(PlatformOption(), {&BackendCalls::instance(), &BackendCalls::UpdateUserData},
         isOffer ? OnSignedIn(store, afterOffer) : nullptr, SignInPlace::AutoOffer, isOffer, false, false);
}

bool Account::IsSignedInWith(SignInOptions option) {
  // The games service counts by its login alone, while Facebook also needs its id in the player's
  // account.
  if (option != SignInOptions::Facebook) return option == PlatformOption() && SocialPlatformManager::IsLoggedIn();
  return FacebookManager::instance().IsLoggedIn() && IsGiven(AllPersistentInfo::instance().userInfo->facebookId);
}

bool Account::IsSignedInSomewhere() {
  return std::ranges::any_of(AllPersistentInfo::instance().availableSignInOptions, IsSignedInWith);
}

// Looks at the ids stored with the account, not at current logins, so it holds even while signed
// out everywhere.
bool Account::IsAccountLinked() {
  const UserInfo& user = *AllPersistentInfo::instance().userInfo;
  return IsGiven(user.facebookId) || IsGiven(user.googlePlayId) || IsGiven(user.gameCenterId);
}

// The cast relies on both enums using the same numbers for the games services.
SignInOptions Account::PlatformOption() { return static_cast<SignInOptions>(SocialPlatformManager::Platform()); }

std::string Account::SignInOptionName(SignInOptions option) {
  switch (option) {
    case SignInOptions::Facebook: return "Facebook";
    case SignInOptions::GooglePlay: return "Google Play";
    case SignInOptions::GameCenter: return "Game Center";
  }
  return "!Unknown";
}

// Falls back from the full name to first and last name together, then to either one, then to the
// email. An empty name with "Ann" and "Lee" gives "Ann Lee"; with nothing given the result is
// empty.
std::optional<std::string> Account::GetDisplayNameFromFBUserInfo(const FBUserInfo& profile) {
  if (IsGiven(profile.name)) return profile.name;
  if (IsGiven(profile.first_name) && IsGiven(profile.last_name)) return *profile.first_name + " " + *profile.last_name;
  if (IsGiven(profile.first_name)) return profile.first_name;
  return IsGiven(profile.last_name) ? profile.last_name : IfGiven(profile.email);
}

IDialog* Account::ShowSomethingWentWrongWithSignInDialog() {
  DialogsManager::Message message = ActionSteps::Notice("error", Translate("SOMETHING_WENT_WRONG"), "");
  message.contentRightText = Translate("DIALOG_SIGNIN_ERROR_TEXT");
  message.isImportant = true;
  return DialogsManager::instance().ShowDialog(message);
}

Event<bool>& Account::onSocialPlatformLogin() { return Singleton<SignInEvents>().login; }

Event<>& Account::onSocialPlatformLogout() { return Singleton<SignInEvents>().logout; }

}  // namespace fk
