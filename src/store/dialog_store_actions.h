#pragma once

#include <memory>
#include <string>

#include "dialogs/dialog.h"
#include "records/record_map.h"
#include "store/store_offers_list_type.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class AllPersistentInfo;
class StoreOfferSlotItem;
class StoreOffersList;

// The store: a tab for each list of the catalogue, with the offers that the player can have. It also teaches buying a
// monster slot, which that once is free.
class DialogStoreActions : public Component, public IDialog, public IDialogActions {
 public:
  Ref<SceneObject> cancelButton;
  Ref<ListController> offersList;
  Ref<TabManager> tabManager;
  Ref<Text2D> currency1Text, currency2Text;
  Ref<SceneObject> currency1Icon, currency2Icon;
  Ref<Text2D> infoTextWhenEmpty;

  // The catalogue's lists, in its order, with only the offers to show.
  RecordList<StoreOffersList> allStoreOffers_list_filtered;
  // For the rows: the list of the selected tab, and the unscaled time at which the store was last opened.
  static std::shared_ptr<StoreOffersList>& currentStoreOffers();
  static float screenEnterTime();

  // Reads "selectedTab" and "isImportant".
  void SetDialogParams(const Parameters& dialogParameters) override;
  void StoreOnEnter(StoreOffersListType selectedTab);
  void StoreOnExit();

  void OnCancelClick();
  void OnTabChange(int newTab);
  void OnListItemButtonClick(ITouchable* sender, TouchAndMouse touch);

  void FilterStoreItemsAndEnableNeededTabs(bool showSpecialOffersTabEvenIfEmpty);
  void ShowNoActiveOffersIfNeeded();

  void Currency1Changed(const std::string& newValue);
  void Currency2Changed(const std::string& newValue);
  void UpdateCurrencyPositions();

  void OnRemove() override { StoreOnExit(); }

 private:
  void Buy(StoreOfferSlotItem& slot);
  static void GrantTutorialSlot();
  Routine WaitUntilActive();
  void PointAtBuyButton();

  // The counters that the labels follow; a reload replaces the store's.
  Ref<AllPersistentInfo> wallet_;
  // What this dialog last made the current list.
  std::shared_ptr<StoreOffersList> shownOffers_;
};

}  // namespace fk
