/*
 * Runs the account screen: the sign-in tiles, the player's name and id, signing out and the slot
 * for a boost drink. A press on a tile goes through OnSignInClickCallback, which shows the
 * overlay, refreshes the account when the answer comes and then tells the listeners. Name changes
 * and platform logins are announced as events, which the score panels follow. The drink slot is
 * drawn from the store on entry and checked again on each frame, so it empties by itself when the
 * boost runs out.
 */
#include "social/manage_account_info_screen_actions.h"

#include <algorithm>

#include "backend/action_steps.h"
#include "backend/backend_calls.h"
#include "core/devices/popups.h"
#include "core/internet_connectivity_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialog_content_sign_in.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "platform/analytics.h"
#include "records/date_helper.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_popup.h"
#include "screens/item_message.h"
#include "social/facebook_friends_data_holder.h"
#include "social/social_platform_leaderboards.h"
#include "social/social_platform_manager.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Account = ManageAccountInfoScreenActions;

constexpr float kOptionMargin = 0.15f;
constexpr float kOptionGap = 0.15f;
constexpr float kOptionMinScale = 0.2f;
constexpr float kOptionMaxScale = 0.8f;

const UserInfo& User() { return *AllPersistentInfo::instance().userInfo; }

double BoostSecondsLeft() {
  // Measured against the server's time and not the device's clock. Zero or less means that no
  // boost is running.
  return ToSeconds(DateHelper::WithinCalendar(User().activeDrinkTimestamp) - TimeDelta::ServerNow());
}

void ShowRoots(bool shown) {
  const auto screens = MenuScreenToSceneObjectLinker::instance();
  for (SceneObject* root :
       {screens->screenBackground, screens->screenTopRow, screens->screenTopCurrency, screens->screenAccountInfo}) {
    root->SetActive(shown);
  }
}

}  // namespace

void Account::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  if (AllPersistentInfo::instance().availableSignInOptions.empty())
    signInInfoText->SetTranslationStringId("NO_SIGN_IN_OPTIONS");
  // The tiles are built on the first entry and kept, and later entries only refresh their status
  // in ShowAccount.
  if (signInOptions_visuals_.empty()) BuildSignInOptions();
  BoostSecondsLeft() > 0 ? EnableBoostDrinkVisuals(User().activeDrinkId) : ResetBoostDrinkVisuals();
  ShowRoots(true);
  ShowAccount();
}

void Account::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  if (boostInventory_ && boostInventory_->isVisible()) boostInventory_->HideInventory();
  ShowRoots(false);
}

void Account::OnRemove() {
  if (boostInventory_) boostInventory_->Discard();
}

void Account::BuildSignInOptions() {
  const auto& options = AllPersistentInfo::instance().availableSignInOptions;
  const float step = SignInOptionController::width + kOptionGap;
  // The margins count twice and the last tile has no gap after it. Three tiles of width 1 give 0.3
  // + 3 * 1.15 - 0.15 = 3.6.
  const float total = 2 * kOptionMargin + step * static_cast<float>(options.size()) - kOptionGap;
  // For that total of 3.6, a panel 2.7 wide gives a scale of 0.75. A panel 7.2 wide would give 2,
  // which is held to 0.8, and the offset below then centres the tiles in the room left over.
  const float scale = std::clamp(signInPanel->width() / total, kOptionMinScale, kOptionMaxScale);
  // The vertical part lowers smaller tiles by half the height they lose against the largest scale:
  // at 0.6 a height of 1 gives -0.1, at 0.8 nothing.
  Vec3 offset((signInPanel->width() - total * scale) / 2 + scale * kOptionMargin,
              -SignInOptionController::height * (kOptionMaxScale - scale) / 2, 0);
  for (const SignInOptions option : options) {
    SceneObject& tile = Instantiate(signInOptionTemplate, signInOptionsHolder);
    tile.SetLocalPosition(tile.localPosition() + offset);
    tile.SetLocalScale(scale);
    signInOptions_visuals_.emplace_back(option, tile.Get<SignInOptionController>());
    signInOptions_visuals_.back().second->SetSignInOption(option, {this, &Account::OnSignInClickCallback});
    offset.x += scale * step;
  }
}

void Account::ShowAccount() {
  facebookUserNameText->SetText(User().displayName());
  userIDText->SetText(User().ShownDeviceId());
  signOutButton->object().SetActive(IsSignedInSomewhere());
  for (const auto& [option, tile] : signInOptions_visuals_) tile->UpdateSignInStatus(IsSignedInWith(option));
}

void Account::OnSignInClickCallback(SignInOptions whereToSignIn, OnSignedIn onSignInCallback) {
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  // The answer may come after the screen is gone, so it holds a Ref and tests it. The caller, the
  // login event and the hiding of the overlay do not depend on the screen and run either way.
  const auto onResult = [screen = Ref(this), whereToSignIn, onSignInCallback](bool signedIn) {
    if (screen) screen->ShowAccount();
    // ShowAccount has already run, so the screen's own name and tiles are up to date when the
    // listeners of the name change are called.
    if (screen && signedIn) screen->OnSignedInWith(whereToSignIn);
    onSignInCallback(signedIn);
    if (whereToSignIn == PlatformOption()) onSocialPlatformLogin().Raise(signedIn);
    LoadingScreenManager::instance().HideLoadingScreen(false);
  };
  SignIn(whereToSignIn, {&BackendCalls::instance(), &BackendCalls::UpdateUserData}, onResult, SignInPlace::Profile,
         true, true, false);
}

void Account::OnSignedInWith(SignInOptions option) {
  // Signing in here may bring another display name, so the panels that show it are told. The
  // friends are loaded again only if their frame is open.
  if (option == SignInOptions::Facebook) onNameChanged.Raise(User().displayName());
  if (option == SignInOptions::Facebook && friendsFrame->isShown()) friendsFrame->LoadFriends("", false);
  if (option == PlatformOption()) SocialPlatformLeaderboards::SendAllScores(true, true);
}

void Account::SignInSocialPlatformClick() {
  if (SocialPlatformManager::Platform() != SocialPlatform::None) OnSignInClickCallback(PlatformOption(), nullptr);
}

void Account::SignOutClick() {
  if (InternetConnectivityManager::instance().currentState() == ConnectionState::NotConnected) return;
  Analytics::DesignEvent("Social:SignOut:Init");
  // Read before the dialogs are built, as both word their warnings by it: an account that is not
  // linked is lost on signing out.
  const bool linked = IsAccountLinked();

  DialogsManager::Message notice =
      ActionSteps::Notice("warning", Translate("SIGNED_OUT"), linked ? "" : Translate("PROGRESS_CLEARED"));
  // Signing out begins only when this notice is closed, not with the "yes" to the question. It
  // runs on the ManagerComponent, so it does not hang on this screen.
  notice.onCancel = [] {
    Analytics::DesignEvent("Social:SignOut:SignedOutFromAll");
    ManagerComponent::instance().StartRoutine(SignOutFromThisAccount());
    return true;
  };
  DialogsManager::Message question =
      ActionSteps::Notice("warning", Translate("SIGN_OUT"), Translate("DO_YOU_WANT_TO_SIGN_OUT"));
  if (!linked) question.contentRightText = Translate("SIGN_OUT_WARNING_ACCOUNT_WILL_BE_LOST");
  question.cancelButtonText = Translate("NO");
  question.actionButtonText = Translate("YES");
  // The notice is copied into the question's handler, which is why it has to be complete before
  // the question is built.
  question.onAction = [notice] {
    DialogsManager::instance().ShowDialog(notice);
    return true;
  };
  DialogsManager::instance().ShowDialog(question);
}

void Account::ChangeNameClick() {
  if (!ActionSteps::RequireConnection()) return;
  qrvPlugin::Popups::ShowKeyboardInput(Translate("ACCOUNT_RENAME_MSG"), Translate("ACCOUNT_RENAME_TITLE"),
                                       User().displayName(), {this, &Account::NameInputCallback});
}

void Account::NameInputCallback(const std::optional<std::string>& typed) {
  // Closing the keyboard without a text and typing one that NameFromEntry reduces to nothing both
  // leave the name unchanged.
  const std::string name = typed ? OwnedMonster::NameFromEntry(*typed) : "";
  if (name.empty()) return;
  const auto onReply = [this](const std::string& reply) {
    // An empty reply means success. Until then the old name stays on the screen, and what is shown
    // afterwards is read from the store and not from the typed text.
    if (!reply.empty()) return;
    facebookUserNameText->SetText(User().displayName());
    onNameChanged.Raise(User().displayName());
  };
  BackendCalls::instance().UpdateUserData({.displayName = name}, {this, onReply});
}

void Account::BoostSlotClick() {
  boostInventory_ && boostInventory_->isVisible() ? boostInventory_->HideInventory() : ShowBoostInventoryPopup();
}

void Account::ShowBoostInventoryPopup() {
  constexpr float kTallestPopup = 5.4f;
  DialogsManager& dialogs = DialogsManager::instance();
  // The popup is built at the first press and used again until the screen is removed.
  if (!boostInventory_) {
    boostInventory_ =
        dialogs.BuildInventoryPopup(inventoryPopupAnchor, HorizontalAnchorPoint::Right, VerticalAnchorPoint::Top,
                                    kTallestPopup, &drinkSlotButton->object(), inventoryPopupArrow);
  }
  // This is a copy, so removing drinks from the offer leaves the store's list as it is.
  RecordList<ItemDrink> purchasable = AllPersistentInfo::instance().allItemDrinks_list;
  std::erase_if(purchasable, [](const auto& drink) {
    const auto isUnlocked = [](const auto& recipe) { return recipe->availableFromLevel <= User().maxMonsterLevel; };
    // A drink stays on offer if it is a boost and at least one of its recipes is open at the
    // player's highest monster level. With a highest level of 4, a drink whose only recipe opens
    // at 5 is left out, and so is one without recipes.
    return !InventoryPopup::IsDrinkBoostFilter(*drink) ||
           std::ranges::none_of(Recipe::GetAvailableRecipesFor(*drink), isUnlocked);
  });
  dialogs.ShowDrinksInventoryPopup(*boostInventory_, &InventoryPopup::IsDrinkBoostFilter,
                                   {this, [this](int itemId, ItemType) { EnableBoostDrinkVisuals(itemId); }},
                                   purchasable, false);
}

void Account::EnableBoostDrinkVisuals(int drinkId) {
  const auto drink = Item::GetItem<ItemDrink>(drinkId);
  // An id that matches no drink shows the empty slot.
  if (!drink) return ResetBoostDrinkVisuals();
  ShowInBoostSlot(VisualItemsLoader::LoadItemIcon(*drink), VisualItemsLoader::LoadItemIcon(*drink));
}

void Account::ResetBoostDrinkVisuals() { ShowInBoostSlot(plusIconUp, plusIconDown); }

void Account::ShowInBoostSlot(const std::shared_ptr<Sprite>& up, const std::shared_ptr<Sprite>& down) {
  drinkSlotButton->secondLayer->sprite = drinkSlotButton->secondLayerUpSprite = up;
  drinkSlotButton->secondLayerDownSprite = down;
  // The plus icon marks the empty slot: any other picture brings up the info icon and the expiry
  // bar. OnFrame uses the same comparison.
  drinkSlotInfoIcon->SetActive(up != plusIconUp);
  boostExpirationBarVisuals->SetActive(up != plusIconUp);
}

void Account::BoostInfoClick() {
  if (const auto drink = Item::GetItem<ItemDrink>(User().activeDrinkId)) ShowDrinkInfoDialog(*drink);
}

void Account::ShowDrinkInfoDialog(const Item& item) {
  DialogsManager::instance().ShowDialog(ItemMessage(item, item.description()));
}

void Account::OnFrame() {
  const double secondsLeft = BoostSecondsLeft();
  if (secondsLeft <= 0) {
    // The comparison keeps an already empty slot from being reset on each frame.
    if (drinkSlotButton->secondLayerUpSprite != plusIconUp) ResetBoostDrinkVisuals();
  } else if (const auto drink = Item::GetItem<ItemDrink>(User().activeDrinkId); drink && drink->paramInt > 0) {
    boostExpirationBar->SetFullnessHoriz(static_cast<float>(secondsLeft / drink->paramInt));
  }
}

}  // namespace fk
