// The show operations of the inventory popups.
#include "dialogs/dialogs_manager.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_popup.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "state/all_persistent_info.h"

namespace fk {

// Creates the popup and sets its layout, but gives it no items and does not stack it. The caller
// passes the result on to ShowCookiesInventoryPopup or ShowDrinksInventoryPopup for that, so the
// layout is in place before ShowItems runs.
InventoryPopup* DialogsManager::BuildInventoryPopup(SceneObject* anchor, HorizontalAnchorPoint horizontalAnchorPoint,
                                                    VerticalAnchorPoint verticalAnchorPoint,
                                                    float maxInventoryHeightWithoutScrolling,
                                                    SceneObject* pullOutVisualElement,
                                                    SceneObject* additionalEnabledVisualElement) {
  // The component is dereferenced at once, so the "InventoryPopup" template has to carry an
  // InventoryPopup.
  auto& popup = *Ref(Instantiate(Resources::LoadTemplate("InventoryPopup")).Get<InventoryPopup>());
  popup.anchor = anchor;
  popup.horizontalAnchorPoint = horizontalAnchorPoint;
  popup.verticalAnchorPoint = verticalAnchorPoint;
  popup.maxInventoryHeightWithoutScrolling = maxInventoryHeightWithoutScrolling;
  popup.pullOutVisualElement = pullOutVisualElement;
  popup.additionalEnabledVisualElement = additionalEnabledVisualElement;
  return &popup;
}

void DialogsManager::ShowCookiesInventoryPopup(InventoryPopup& inventoryPopup,
                                               Delegate<bool(const ItemCookie&)> cookieVisibilityCheck,
                                               OnItemUsed onSuccessfullAction,
                                               const RecordList<ItemCookie>& defaultPurchasableCookies,
                                               bool useOriginalVisualStructure) {
  // Must come before ShowItems, which is handed userOwnedItemCookies_listOrder below. In the other
  // order the popup would be given the list as it stood before this update.
  InventoryScreenActions::UpdateOwnedItemListOrder(ItemType::Cookie);
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Passes both the slots the user owns and the most that can be owned, so the popup can tell the
  // two apart. PriceOfNextSlots compares the same two numbers when it decides whether more can be
  // sold.
  inventoryPopup.ShowItems(cookieVisibilityCheck, onSuccessfullAction, defaultPurchasableCookies,
                           useOriginalVisualStructure, store.userOwnedItemCookies_listOrder,
                           store.userInfo->cookieSlots, AllPersistentInfo::maxCookieSlotsCount);
  // The popup joins the stack last, when it already has its items.
  StackAtBottom(inventoryPopup);
}

void DialogsManager::ShowDrinksInventoryPopup(InventoryPopup& inventoryPopup,
                                              Delegate<bool(const ItemDrink&)> drinkVisibilityCheck,
                                              OnItemUsed onSuccessfullAction,
                                              const RecordList<ItemDrink>& defaultPurchasableDrinks,
                                              bool useOriginalVisualStructure) {
  // Drinks keep a list order of their own, so the item type here has to match the list passed
  // below; updating the cookies' order would leave this one as it was.
  InventoryScreenActions::UpdateOwnedItemListOrder(ItemType::Drink);
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // The visibility check, the list order, the slot count and the limit all have to be those of
  // drinks. The counts are plain numbers, so a mix-up with the cookies' ones would still compile.
  inventoryPopup.ShowItems(drinkVisibilityCheck, onSuccessfullAction, defaultPurchasableDrinks,
                           useOriginalVisualStructure, store.userOwnedItemDrinks_listOrder, store.userInfo->drinkSlots,
                           AllPersistentInfo::maxDrinkSlotsCount);
  StackAtBottom(inventoryPopup);
}

void DialogsManager::ShowCompanionsInventoryPopup(InventoryPopup&) {
  LogInfo("Companion inventory popup hasn't been implemented yet");
}

}  // namespace fk
