/*
 * Fills the fight's cookie box and handles the taps on it. InitializeCookies sizes the background
 * and makes one button per bought slot, each bound to an owned cookie or left empty. A tap on a
 * button with cookies left eats one at once, while a tap on its info icon opens a dialog that can
 * also eat one. Both ways end in UseCookie, which lowers the slot's count, hides the box and
 * passes the id to the stored handler. The quantity held by each slot decides which dialog or
 * action a tap leads to.
 */
#include "fight/presentation/cookie_box_controller.h"

#include <fmt/format.h>

#include "dialogs/dialogs_manager.h"
#include "engine/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "fight/presentation/fight_hints.h"
#include "records/item.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "screens/item_message.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr int kMaxCookieCount = AllPersistentInfo::maxCookieSlotsCount;
// Two rows, so 14 slots make 7 columns.
constexpr int kColumns = kMaxCookieCount / 2;
constexpr float kEatenAlpha = 0.25f;

// Looks only at the first instant action. A magnitude of 0 on HP counts as a heal too.
bool IsHeal(const ItemCookie& cookie) {
  return cookie.action1_instant.stat() == "HP" && cookie.action1_instant.magnitude >= 0;
}

// The sender is a slot or its info icon.
InventoryItemController& SlotOf(ITouchable* sender) {
  // A slot's button sits on the same object as its item controller, and the icon finds the
  // controller through its parents. A sender with no such controller has no slot to return.
  return *Ref(TouchableSceneObject::ObjectOf(sender).GetInParents<InventoryItemController>());
}

// The item's dialog, with the plain header of a fight's dialogs.
DialogsManager::Message MessageAbout(const InventoryItemController& slot) {
  // The slot must hold a cookie, since its id is the key here. Empty slots do not get this far:
  // their button's collider is off and their icon gets no handler.
  const ItemCookie& cookie = *AllPersistentInfo::instance().allItemCookies.at(slot.id());
  DialogsManager::Message message = ItemMessage(cookie, cookie.description());
  message.thickHeaderIcon = false;
  message.headerIconScale = 1;
  return message;
}

}  // namespace

// The owned list is put in order before the slots are made, because AddSlot picks each cookie by
// its index in that order. Earlier slots are not removed here, so a second call would add another
// set over the first.
void CookieBoxController::InitializeCookies(Delegate<void(int)> cookieUsageHandler) {
  cookieUsageHandler_ = std::move(cookieUsageHandler);
  InventoryScreenActions::UpdateOwnedItemListOrder(ItemType::Cookie);
  const int cookieCount = AllPersistentInfo::instance().userInfo->cookieSlots;
  FormCookieBox(cookieCount);
  for (int i = 0; i < cookieCount; ++i) AddSlot(i, cookieCount);
}

void CookieBoxController::FormCookieBox(int cookieCount) {
  // An odd count rounds up. 5 cookies need 3 columns, and with 7 at most the share is 2 / 6, so
  // the background lies a third of the way from its narrowest form to its widest: about 6.37 wide,
  // at x 1.41.
  const int columns = cookieCount / 2 + cookieCount % 2;
  const float share = static_cast<float>(columns - 1) / (kColumns - 1);
  cookieBoxBackground->SetLocalX(Lerp(CookieBoxLeftPartRigthmostXPosition, CookieBoxLeftPartLeftmostXPosition, share));
  Ref(cookieBoxBackground->Get<SpriteSliced>())
      ->SetWidth(Lerp(CookieBoxLeftPartMinWidth, CookieBoxLeftPartMaxWidth, share));
}

void CookieBoxController::AddSlot(int index, int cookieCount) {
  SceneObject& slot = Instantiate(cookieButtonTemplate, cookies);
  slot.name = fmt::format("CookieButton_{}", index);
  // Fills the places at the end of the grid, and an odd count leaves the very last one free. With
  // 14 places, 5 cookies take 8 to 12 and 13 stays empty, while 6 cookies take 8 to 13.
  const int place = index + kMaxCookieCount - cookieCount - cookieCount % 2;
  slot.SetPosition(InventoryItemController::ItemSlotPosition(place, *cookieButtonStart, *cookieButtonEnd,
                                                             cookies->position().z, kMaxCookieCount));
  auto& button = *Ref(slot.Get<GUIButton2D_SecondLayer>());
  auto& item = *Ref(slot.Get<InventoryItemController>());
  button.onClick = {this, &CookieBoxController::OnCookieUseClick};

  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const auto owned = store.userOwnedItemCookies.Find(store.userOwnedItemCookies_listOrder.at(index));
  // Stays null when there is no owned cookie for this index. The slot is then still drawn, but as
  // an empty one.
  const std::shared_ptr<ItemCookie> cookie = owned ? owned->baseItem() : nullptr;
  item.InitializeItem(cookie.get());
  if (!cookie) {
    // Without its collider the button takes no tap, so the handlers can count on a cookie.
    // Returning here also keeps an empty slot from becoming the tutorial's button.
    button.collider()->SetEnabled(false);
    return;
  }
  item.infoIcon->SetActive(true);
  Ref(item.infoIcon->Get<TouchableSceneObject>())->onClick = {this, &CookieBoxController::OnCookieInfoClick};
  if (!tutorialCookieButton_ && !IsHeal(*cookie)) tutorialCookieButton_ = button;
}

void CookieBoxController::OnShow() {
  using FightHints::Fight2;
  if (!FightHints::IsDue(Fight2::UseCookie)) return;
  TutorialManager& tutorial = TutorialManager::instance();
  // With nothing but heals or empty slots there is no button to point at, so the step is marked
  // without being shown.
  if (!tutorialCookieButton_) return tutorial.MarkStep(Fight2::UseCookie);
  tutorial.ShowTutorialForButtons({tutorialCookieButton_},
                                  {.windowBoundScale = {1.5f, 1.5f, 1},
                                   .pointerAxis = PointerAxis::DownLeft,
                                   .pointerOffset = 0.45f,
                                   .infoText = Translate("TUTORIAL_FIGHT2_USECOOKIE"),
                                   .textOffset = 4.5f,
                                   .neighbours = {"CookieButton_*", "Ability*Button", "Info*Button", "SkipTurnButton"},
                                   .callbackAfterClick = FightHints::Completing(Fight2::UseCookie),
                                   .waitForNoDialogs = true,
                                   .popupAppearDelay = 1});
}

void CookieBoxController::OnCookieUseClick(ITouchable* sender, TouchAndMouse /*touch*/) {
  InventoryItemController& slot = SlotOf(sender);
  // An eaten cookie's button can still be tapped, and explains itself instead of calling the
  // handler.
  if (slot.quantity() < 1) {
    ShowEatenCookieDialog(slot);
  } else {
    UseCookie(slot);
  }
}

void CookieBoxController::OnCookieInfoClick(ITouchable* sender, TouchAndMouse /*touch*/) {
  InventoryItemController& slot = SlotOf(sender);
  if (slot.quantity() < 1) {
    ShowCookieInfoDialog(slot);
  } else {
    ShowCookieInfoAndUseDialog(slot);
  }
}

// Does not check the quantity itself: the click handlers branch on it before they lead here.
void CookieBoxController::UseCookie(InventoryItemController& cookieController) {
  cookieController.SetQuantity(cookieController.quantity() - 1);
  object().SetActive(false);
  // Going from 1 to 0 fades the picture to a quarter of its opacity. Going from 3 to 2 leaves it
  // as it is. The collider stays on, so that a later tap can open the dialog about eaten cookies.
  if (cookieController.quantity() == 0) {
    Ref(cookieController.object().Get<GUIButton2D_SecondLayer>())->secondLayer->color = kWhite.WithAlpha(kEatenAlpha);
  }
  // Comes last, when the count is already lowered and the box hidden, so the handler sees both in
  // their new state.
  cookieUsageHandler_(cookieController.id());
}

void CookieBoxController::ShowCookieInfoAndUseDialog(InventoryItemController& cookieController) {
  DialogsManager::Message message = MessageAbout(cookieController);
  message.actionButtonText = Translate("USE_NOW");
  // The dialog survives the scene, and must still close then.
  message.onAction = [box = Ref(this), slot = Ref(cookieController)] {
    if (box && slot) box->UseCookie(*slot);
    return true;
  };
  DialogsManager::instance().ShowDialog(message);
}

// Used when none are left, hence no action button.
void CookieBoxController::ShowCookieInfoDialog(const InventoryItemController& cookieController) {
  DialogsManager::instance().ShowDialog(MessageAbout(cookieController));
}

void CookieBoxController::ShowEatenCookieDialog(const InventoryItemController& cookieController) {
  DialogsManager::Message message = MessageAbout(cookieController);
  message.contentRightText = Translate("NO_COOKIES_MESSAGE");
  DialogsManager::instance().ShowDialog(message);
}

}  // namespace fk
